#pragma once

// Test support: a preview painter that records what is drawn on it.

#include <utility>
#include <vector>

#include "layout/preview_painter.h"

namespace testing_support {

struct RecordingPainter : layout::PreviewPainter {
  void drawSegment(layout::Pixel from, layout::Pixel to) override {
    segments.push_back({from, to});
  }
  void fillBackground() override {
    segments.clear();
    ++fills;
  }
  void requestRepaint() override { ++repaints; }
  bool showsStrokes() const override { return shows; }
  bool shows = true;  // false: a run without a picture, as the batch's
  std::vector<std::pair<layout::Pixel, layout::Pixel>> segments;
  int fills = 0;
  int repaints = 0;
};

}  // namespace testing_support
