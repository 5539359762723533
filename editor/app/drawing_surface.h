#pragma once

#include <QImage>
#include <QWidget>

#include "editor/engine/field_guides.h"
#include "editor/engine/stroke_capture.h"
#include "editor/engine/surface.h"

namespace editor {

// The yellow drawing surface: a 410 x 422 picture shown with the guide lines over it, whose mouse
// press, move and release go to the stroke capture. Events outside the surface are not seen (Qt
// keeps sending them to a widget while a button is held; they are dropped here).
class DrawingSurface : public QWidget, public Surface {
  Q_OBJECT

 public:
  explicit DrawingSurface(QWidget* parent);

  // The capture that receives the mouse; set once the editor's logic exists.
  void attachCapture(StrokeCapture& capture) { capture_ = &capture; }
  const QImage& picture() const { return picture_; }
  // Guide lines shown over the picture; they are not part of it.
  void setGuides(const FieldGuides& guides);

  void drawStroke(Pixel from, Pixel to, Rgb colour) override;
  void fill(Rgb colour) override;
  void scheduleRepaint() override { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The event's position when it lies on the surface.
  bool onSurface(const QMouseEvent& event, QPoint& position) const;

  QImage picture_;
  FieldGuides guides_;
  StrokeCapture* capture_ = nullptr;
};

}  // namespace editor
