#pragma once

#include <QImage>
#include <QWidget>

#include "editor/engine/field_guides.h"
#include "editor/engine/surface.h"

namespace editor {

class EditorSession;

// The yellow drawing surface: a 410 x 422 picture shown with the grid, the guide lines and the
// edited points over it. Its mouse, wheel and keys go to the editor's logic. Events outside the
// surface are not seen (Qt keeps sending them to a widget while a button is held; they are
// dropped here), except while the view is being panned.
class DrawingSurface : public QWidget, public Surface {
  Q_OBJECT

 public:
  explicit DrawingSurface(QWidget* parent);

  // The logic that receives the mouse; set once it exists.
  void attachSession(EditorSession& session) { session_ = &session; }
  const QImage& picture() const { return picture_; }
  // Shown over the picture; not part of it.
  void setGuides(const FieldGuides& guides);

  void drawStroke(Pixel from, Pixel to, Rgb colour) override;
  void fill(Rgb colour) override;
  void scheduleRepaint() override { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // The event's position when it lies on the surface (anywhere while panning).
  bool onSurface(const QMouseEvent& event, QPoint& position) const;
  unsigned keyFlags(const QMouseEvent& event) const;
  void paintGrid(QPainter& painter) const;
  void paintPoints(QPainter& painter) const;

  QImage picture_;
  FieldGuides guides_;
  EditorSession* session_ = nullptr;
  bool spaceHeld_ = false;
  bool panning_ = false;
};

}  // namespace editor
