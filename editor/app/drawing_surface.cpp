#include "editor/app/drawing_surface.h"

#include <QMouseEvent>
#include <QPainter>

namespace editor {
namespace {

QColor toQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

unsigned keyFlags(const QMouseEvent& event) {
  unsigned flags = 0;
  if (event.buttons() & Qt::LeftButton) flags |= kLeftButton;
  if (event.buttons() & Qt::RightButton) flags |= kRightButton;
  if (event.buttons() & Qt::MiddleButton) flags |= kMiddleButton;
  if (event.modifiers() & Qt::ShiftModifier) flags |= kShiftKey;
  if (event.modifiers() & Qt::ControlModifier) flags |= kControlKey;
  if (event.modifiers() & Qt::AltModifier) flags |= kAltKey;
  return flags;
}

}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent)
    : QWidget(parent), picture_(kSurfaceWidth, kSurfaceHeight, QImage::Format_RGB32) {
  picture_.fill(toQColor(kBackground));
  setFixedSize(kSurfaceWidth, kSurfaceHeight);
  setMouseTracking(true);  // moves without a button keep the start point on the cursor
  // A click takes the focus from the edits, so Ctrl+Z after drawing undoes the drawing, not the
  // typing in an edit.
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingSurface::drawStroke(Pixel from, Pixel to, Rgb colour) {
  QPainter painter(&picture_);
  painter.setPen(QPen(toQColor(colour), kStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // A segment of zero length leaves a round dot, so a click shows where it was.
  if (from == to) {
    painter.drawPoint(from.x, from.y);
  } else {
    painter.drawLine(from.x, from.y, to.x, to.y);
  }
}

void DrawingSurface::fill(Rgb colour) { picture_.fill(toQColor(colour)); }

void DrawingSurface::setGuides(const FieldGuides& guides) {
  if (guides == guides_) return;
  guides_ = guides;
  update();
}

void DrawingSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
  const QColor guide(40, 140, 40);
  painter.setPen(QPen(guide, 1, Qt::SolidLine));
  painter.drawLine(0, guides_.baselineRow, width(), guides_.baselineRow);
  painter.setPen(QPen(guide, 1, Qt::DashLine));
  for (const auto& row : {guides_.capHeightRow, guides_.xHeightRow}) {
    if (row) painter.drawLine(0, *row, width(), *row);
  }
  if (guides_.advanceColumn) {
    painter.drawLine(*guides_.advanceColumn, 0, *guides_.advanceColumn, height());
  }
}

bool DrawingSurface::onSurface(const QMouseEvent& event, QPoint& position) const {
  position = event.position().toPoint();
  return capture_ != nullptr && rect().contains(position);
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
  QPoint position;
  if (!onSurface(*event, position)) return;
  switch (event->button()) {
    case Qt::LeftButton:
      capture_->press(MouseButton::Left, position.x(), position.y(), keyFlags(*event));
      break;
    case Qt::RightButton:
      capture_->press(MouseButton::Right, position.x(), position.y(), keyFlags(*event));
      break;
    case Qt::MiddleButton:
      capture_->press(MouseButton::Middle, position.x(), position.y(), keyFlags(*event));
      break;
    default:
      break;
  }
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
  QPoint position;
  if (onSurface(*event, position)) capture_->move(position.x(), position.y(), keyFlags(*event));
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* event) {
  QPoint position;
  if (onSurface(*event, position)) capture_->release(position.x(), position.y(), keyFlags(*event));
}

}  // namespace editor
