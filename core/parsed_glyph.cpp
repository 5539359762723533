/*
 * Cuts a glyph line at its bars into commands and works out, per field, the pen codes, coordinates
 * and G text. The constructor does this in two passes: the first fills the buffers and notes
 * offsets, the second turns the offsets into views. Nothing is changed after that, so readers
 * share the finished commands.
 */
#include "core/parsed_glyph.h"

#include "core/fill_template.h"
#include "core/match_mask.h"
#include "core/number_text.h"
#include "core/text_cutting.h"

namespace core {
namespace {

// Where a command's fields lie until the buffers stop growing.
struct Span {
  // Offsets are kept because fields_ may reallocate while it grows, which would leave earlier
  // spans dangling.
  std::size_t first = 0;
  std::size_t count = 0;
};

}  // namespace

ParsedGlyph::ParsedGlyph(std::string line) : line_(std::move(line)) {
  // Text without any bar gives no commands, though a last piece after a bar counts: "X5" gives
  // none, "X5|Y6" two.
  if (line_.find('|') == std::string::npos) return;
  const std::string_view line_view = line_;
  std::vector<Span> fieldSpans;
  std::vector<std::pair<std::size_t, std::size_t>> gPieces;  // offset, length in pieces_
  std::size_t cursor = 0;
  while (cursor < line_view.size()) {
    const std::size_t bar = line_view.find('|', cursor);
    const std::size_t end = bar == std::string_view::npos ? line_view.size() : bar;
    const std::string_view text = line_view.substr(cursor, end - cursor);
    // In "A||B" the walk stops after A, and B is never read.
    if (text.empty()) break;
    cursor = bar == std::string_view::npos ? line_view.size() : bar + 1;

    ParsedCommand command;
    command.text = text;
    command.raisesPen = matchMask(text, "*Z4*", true);
    command.lowersPen = matchMask(text, "*Z0*", true);
    Span span{fields_.size(), 0};
    if (const auto fields = splitFields(text, ' ', 0, 5)) {
      command.hasFields = true;
      for (const std::string& text_field : *fields) {
        ParsedField field;
        field.g = matchMask(text_field, "*G*", true);
        field.x = matchMask(text_field, "*X*", true);
        field.y = matchMask(text_field, "*Y*", true);
        field.z0 = matchMask(text_field, "*Z0*", true);
        field.z4 = matchMask(text_field, "*Z4*", true);
        // Dropped fields get no entry in gPieces either, so both lists keep the same indexes.
        if (!(field.g || field.x || field.y || field.z0 || field.z4)) continue;
        command.hasPenDownWord = command.hasPenDownWord || field.z0;
        command.hasCoordinate = command.hasCoordinate || field.x || field.y;
        // A field matching both masks counts as two coordinates.
        command.coordinates += int{field.x} + int{field.y};
        command.penDownCodes += int{field.z0};
        command.penUpCodes += int{field.z4};
        if (field.x) field.xValue = parseReal(trimChar(text_field, 'X'));
        if (field.y) field.yValue = parseReal(trimChar(text_field, 'Y'));
        if (field.g) {
          const std::string piece = fillTemplate("%1  ", {Value(text_field)});
          gPieces.emplace_back(pieces_.size(), piece.size());
          pieces_ += piece;
          command.gBytes += piece.size();
        } else {
          // An empty placeholder keeps gPieces in step with fields_.
          gPieces.emplace_back(0, 0);
        }
        fields_.push_back(field);
        ++span.count;
      }
    }
    fieldSpans.push_back(span);
    commands_.push_back(command);
  }
  // The buffers are complete: the views into them stay valid from here on.
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // The cut is made on a string_view, since substr of the string itself would return a
    // temporary.
    fields_[i].gPiece = std::string_view(pieces_).substr(gPieces[i].first, gPieces[i].second);
  }
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    commands_[i].fields =
        std::span<const ParsedField>(fields_).subspan(fieldSpans[i].first, fieldSpans[i].count);
  }
}

const ParsedCommand& ParsedGlyph::emptyCommand() {
  static const ParsedCommand kEmpty;
  return kEmpty;
}

std::shared_ptr<const ParsedGlyph> parseSingleCommand(std::string_view command) {
  // The added bar is needed, as the constructor ignores text without one.
  return std::make_shared<const ParsedGlyph>(std::string(command) + "|");
}

}  // namespace core
