/*
 * Keeps the sample's segments and repaints them as lines whenever setSegments replaces them.
 */
#include "editor/app/sample_preview.h"

#include <QPainter>

namespace editor {

SamplePreview::SamplePreview(QWidget* parent) : QWidget(parent) {
  // Qt then skips erasing the background, which relies on paintEvent filling the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SamplePreview::setSegments(std::vector<SampleSegment> segments) {
  segments_ = std::move(segments);
  update();
}

void SamplePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(192, 220, 192));
  painter.setRenderHint(QPainter::Antialiasing);
  // Set after the fill, which uses widget pixels; the pen scales too, so its width of 1.0 covers 2
  // pixels.
  painter.scale(kMagnification, kMagnification);
  painter.setPen(QPen(QColor(0, 0, 255), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const SampleSegment& segment : segments_) {
    painter.drawLine(QPointF(segment.from.column, segment.from.row),
                     QPointF(segment.to.column, segment.to.row));
  }
}

}  // namespace editor
