/*
 * Keeps the drawn strokes in an off-screen picture and turns the widget's mouse, wheel and key
 * events into calls on the attached EditorSession. Drawing changes the picture alone; the screen
 * follows when an update is scheduled. paintEvent then copies the picture and lays the grid, guide
 * lines and edited points over it, so these never become part of the picture. Until attachSession
 * has run, session_ is null and mouse and wheel events are dropped. spaceHeld_ and panning_ carry
 * state from one event to the next.
 */
#include "editor/app/drawing_surface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "editor/engine/editor_session.h"

namespace editor {
namespace {

QColor toQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

unsigned modifierFlags(Qt::KeyboardModifiers modifiers) {
  unsigned flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= kShiftKey;
  if (modifiers & Qt::ControlModifier) flags |= kControlKey;
  if (modifiers & Qt::AltModifier) flags |= kAltKey;
  return flags;
}

// The first grid line at or after from, for lines every spacing through through.
double firstLine(double from, double through, double spacing) {
  // ceil counts whole spacings and may be negative: from 0, through 25 and spacing 10 give
  // ceil(-2.5) = -2, so the first line is at 5.
  return through + std::ceil((from - through) / spacing) * spacing;
}

}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent)
    : QWidget(parent), picture_(kSurfaceWidth, kSurfaceHeight, QImage::Format_RGB32) {
  // A new QImage holds undefined pixels, so it is filled before the first paint can show it.
  picture_.fill(toQColor(kBackground));
  setFixedSize(kSurfaceWidth, kSurfaceHeight);
  setMouseTracking(true);  // moves without a button keep the start point on the cursor
  // A click takes the focus from the edits, so Ctrl+Z after drawing undoes the drawing, not the
  // typing in an edit.
  setFocusPolicy(Qt::ClickFocus);
  // The picture covers the whole fixed-size widget, so Qt need not erase the background before
  // paintEvent.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// buttons() is the set still held after the event, so on a release the released button is already
// missing from the flags.
unsigned DrawingSurface::keyFlags(const QMouseEvent& event) const {
  unsigned flags = modifierFlags(event.modifiers());
  if (event.buttons() & Qt::LeftButton) flags |= kLeftButton;
  if (event.buttons() & Qt::RightButton) flags |= kRightButton;
  if (event.buttons() & Qt::MiddleButton) flags |= kMiddleButton;
  if (spaceHeld_) flags |= kSpaceKey;
  return flags;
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

// The picture is opaque and must come first; the points come last so that no guide line crosses
// them.
void DrawingSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
  paintGrid(painter);
  const QColor guide(40, 140, 40);
  painter.setPen(QPen(guide, 1, Qt::SolidLine));
  painter.drawLine(0, guides_.baselineRow, width(), guides_.baselineRow);
  painter.setPen(QPen(guide, 1, Qt::DashLine));
  for (const auto& row : {guides_.capHeightRow, guides_.xHeightRow}) {
    if (row) painter.drawLine(0, *row, width(), *row);
  }
  if (guides_.advanceColumn) {
    const int column = *guides_.advanceColumn;
    painter.drawLine(column, 0, column, height());
    // The handle that drags the advance, on the baseline.
    painter.setPen(QPen(guide, 1, Qt::SolidLine));
    painter.setBrush(guide);
    // The tip lies on the baseline: column 200 and row 300 give (200, 300), (195, 309) and (205,
    // 309).
    const QPoint handle[] = {{column, guides_.baselineRow},
                             {column - 5, guides_.baselineRow + 9},
                             {column + 5, guides_.baselineRow + 9}};
    painter.drawPolygon(handle, 3);
    painter.setBrush(Qt::NoBrush);
  }
  paintPoints(painter);
}

void DrawingSurface::paintGrid(QPainter& painter) const {
  const double spacing = guides_.gridSpacing;
  // Zero would make firstLine divide by zero, and with a negative step the loops below would never
  // reach the far edge.
  if (spacing <= 0) return;
  painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
  for (double x = firstLine(0, guides_.gridColumn, spacing); x < width(); x += spacing) {
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
  }
  for (double y = firstLine(0, guides_.gridRow, spacing); y < height(); y += spacing) {
    painter.drawLine(QPointF(0, y), QPointF(width(), y));
  }
}

void DrawingSurface::paintPoints(QPainter& painter) const {
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  for (const Pixel& point : guides_.points) painter.drawRect(point.x - 3, point.y - 3, 6, 6);
  painter.setBrush(QColor(0, 170, 0));
  for (const Pixel& start : guides_.strokeStarts)
    painter.drawEllipse(QPoint(start.x, start.y), 4, 4);
  // Drawn last and larger, so it covers the point's own white square.
  if (guides_.selectedPoint) {
    painter.setBrush(QColor(255, 140, 0));
    painter.drawRect(guides_.selectedPoint->x - 4, guides_.selectedPoint->y - 4, 8, 8);
  }
  painter.setBrush(Qt::NoBrush);
}

bool DrawingSurface::onSurface(const QMouseEvent& event, QPoint& position) const {
  position = event.position().toPoint();
  return session_ != nullptr && (panning_ || rect().contains(position));
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
  QPoint position;
  if (!onSurface(*event, position)) return;
  MouseButton button = MouseButton::Left;
  switch (event->button()) {
    case Qt::LeftButton:
      break;
    case Qt::RightButton:
      button = MouseButton::Right;
      break;
    case Qt::MiddleButton:
      button = MouseButton::Middle;
      break;
    default:
      return;
  }
  // Decided once, at the press: letting go of Space during the drag leaves the pan running until a
  // button is released.
  panning_ = button == MouseButton::Middle || (button == MouseButton::Left && spaceHeld_);
  session_->fieldPress(button, position.x(), position.y(), keyFlags(*event));
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
  QPoint position;
  if (onSurface(*event, position))
    session_->fieldMove(position.x(), position.y(), keyFlags(*event));
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* event) {
  QPoint position;
  if (!onSurface(*event, position)) return;
  session_->fieldRelease(position.x(), position.y(), keyFlags(*event));
  // Cleared only after onSurface has used it, so a pan released outside the surface still reaches
  // the session.
  panning_ = false;
}

void DrawingSurface::wheelEvent(QWheelEvent* event) {
  if (session_ == nullptr) return;
  // Some systems turn Shift with the wheel into a sideways turn.
  const QPoint turn = event->angleDelta();
  // Qt counts in eighths of a degree and a common wheel notch is 15 degrees, so 120 is one step; a
  // fine turn of 30 gives 0.25.
  const double steps = (turn.y() != 0 ? turn.y() : turn.x()) / 120.0;
  const QPoint at = event->position().toPoint();
  session_->fieldWheel(steps, at.x(), at.y(), modifierFlags(event->modifiers()));
  event->accept();
}

void DrawingSurface::keyPressEvent(QKeyEvent* event) {
  // Repeats of a held key are left to QWidget, so holding Delete removes one point and not a run
  // of them.
  if (session_ != nullptr && !event->isAutoRepeat()) {
    switch (event->key()) {
      case Qt::Key_Space:
        spaceHeld_ = true;
        return;
      case Qt::Key_Delete:
      case Qt::Key_Backspace:
        if (event->modifiers() & Qt::ShiftModifier) {
          session_->deleteStroke();
        } else {
          session_->deletePoint();
        }
        return;
      default:
        break;
    }
  }
  QWidget::keyPressEvent(event);
}

void DrawingSurface::keyReleaseEvent(QKeyEvent* event) {
  // A held key can send repeated releases; acting on them would end spaceHeld_ while the key is
  // still down.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    spaceHeld_ = false;
    return;
  }
  QWidget::keyReleaseEvent(event);
}

}  // namespace editor
