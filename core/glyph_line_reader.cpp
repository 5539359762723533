/*
 * Reads one command's text into the reader's point and pen state, then reports a single pen move
 * to the listener. Coordinates come from the split fields, pen words from the whole text. Point
 * and pen persist, so a command changes only what it names.
 */
#include "core/glyph_line_reader.h"

#include "core/match_mask.h"
#include "core/number_text.h"
#include "core/text_cutting.h"

namespace core {

GlyphLineReader::GlyphLineReader(ReaderVariant variant, std::function<double()> scale,
                                 GlyphReaderListener& listener)
    : variant_(variant), scale_(std::move(scale)), listener_(listener) {}

void GlyphLineReader::readLine(std::string_view command) {
  lastLine_ = command;
  const auto fields = splitFields(command, ' ', 0, 5);
  if (!fields && variant_ == ReaderVariant::Writer) return;
  if (fields) {
    for (const std::string& field : *fields) {
      if (matchMask(field, "*X*", true)) {
        x_ = parseReal(trimChar(field, 'X')) * scale_();
        if (variant_ == ReaderVariant::Writer) listener_.xUpdated();
      }
      if (matchMask(field, "*Y*", true)) {
        y_ = parseReal(trimChar(field, 'Y')) * scale_();
        if (variant_ == ReaderVariant::Writer) listener_.yUpdated();
      }
    }
  }
  if (matchMask(lastLine_, "*Z4*", true)) pen_ = PenState::Raised;
  // Tested after Z4, so lowered wins when both occur.
  if (matchMask(lastLine_, "*Z0*", true)) pen_ = PenState::Lowered;
  // Last, so that the listener sees the new point and pen.
  penStep(listener_);
}

}  // namespace core
