#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "layout/preview_painter.h"

namespace writer {

// The preview's drawing surface: a 310 x 420 picture in pale green on which the writer draws its
// blue 1-pixel segments; the widget shows the picture as it is. A run asks for a repaint every
// millisecond; the requests of one screen frame give one repaint.
class PreviewSurface : public QWidget, public layout::PreviewPainter {
  Q_OBJECT

 public:
  static constexpr QRgb kBackground = qRgb(192, 220, 192);
  static constexpr QRgb kPen = qRgb(0, 0, 255);
  static constexpr QRgb kGuide = qRgb(200, 110, 60);

  explicit PreviewSurface(QWidget* parent);

  const QImage& picture() const { return picture_; }

  // Dashed lines over the picture where the page's margins and the right-hand edge lie (a column
  // or row of the picture; none when negative). They are not part of the picture.
  struct Guides {
    int leftColumn = -1;
    int topRow = -1;
    int rightColumn = -1;
    bool operator==(const Guides&) const = default;
  };
  void setGuides(const Guides& guides);
  const Guides& guides() const { return guides_; }

  void drawSegment(layout::Pixel from, layout::Pixel to) override;
  void fillBackground() override;
  void requestRepaint() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  QTimer repaintTimer_;
  Guides guides_;
};

}  // namespace writer
