#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "writer/engine/preview_painter.h"

namespace writer {

// The preview's drawing surface: a 310 x 420 picture in pale green on which the writer draws its
// blue 1-pixel segments; the widget shows the picture as it is. A run asks for a repaint every
// millisecond; the requests of one screen frame give one repaint.
class PreviewSurface : public QWidget, public PreviewPainter {
  Q_OBJECT

 public:
  static constexpr QRgb kBackground = qRgb(192, 220, 192);
  static constexpr QRgb kPen = qRgb(0, 0, 255);

  explicit PreviewSurface(QWidget* parent);

  const QImage& picture() const { return picture_; }

  void drawSegment(Pixel from, Pixel to) override;
  void fillBackground() override;
  void requestRepaint() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  QTimer repaintTimer_;
};

}  // namespace writer
