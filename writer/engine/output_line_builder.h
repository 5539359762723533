#pragma once

#include <string_view>

#include "writer/engine/layout_settings.h"
#include "writer/engine/line_layout.h"
#include "writer/engine/output_list.h"
#include "writer/engine/pen_codes.h"

namespace writer {

// Rewrites a placed glyph command as one G-code line with the layout's absolute coordinates and
// the user's pen codes; points outside the canvas give no line.
class OutputLineBuilder {
 public:
  OutputLineBuilder(const LineLayout& layout, LayoutSettings& settings, const PenCodes& penCodes,
                    OutputList& output)
      : layout_(layout), settings_(settings), penCodes_(penCodes), output_(output) {}

  // Appends at most one line to the output list.
  void addCommand(std::string_view command);

 private:
  bool pointIsOnCanvas();

  const LineLayout& layout_;
  LayoutSettings& settings_;
  const PenCodes& penCodes_;
  OutputList& output_;
};

}  // namespace writer
