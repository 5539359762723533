#include "writer/app/preview_surface.h"

#include <QPainter>

namespace writer {
namespace {

constexpr std::chrono::milliseconds kFrame(16);

}  // namespace

PreviewSurface::PreviewSurface(QWidget* parent)
    : QWidget(parent), picture_(310, 420, QImage::Format_RGB32) {
  setFixedSize(picture_.size());
  setAttribute(Qt::WA_OpaquePaintEvent);
  picture_.fill(kBackground);
  repaintTimer_.setSingleShot(true);
  repaintTimer_.setInterval(kFrame);
  connect(&repaintTimer_, &QTimer::timeout, this, [this] { update(); });
}

// Qt draws both end pixels of a square-capped segment; the end pixel is then given back the
// colour it had, so a segment leaves out its last pixel whichever way it runs, and a segment of
// one pixel sets none.
void PreviewSurface::drawSegment(layout::Pixel from, layout::Pixel to) {
  const QPoint end(to.column, to.row);
  const bool endOnPicture = picture_.rect().contains(end);
  const QRgb endColour = endOnPicture ? picture_.pixel(end) : 0;
  {
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(kPen), 1, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QPoint(from.column, from.row), end);
  }
  if (endOnPicture) picture_.setPixel(end, endColour);
}

void PreviewSurface::requestRepaint() {
  if (!repaintTimer_.isActive()) repaintTimer_.start();
}

void PreviewSurface::fillBackground() { picture_.fill(kBackground); }

void PreviewSurface::setGuides(const Guides& guides) {
  if (guides == guides_) return;
  guides_ = guides;
  update();
}

void PreviewSurface::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
  painter.setPen(QPen(QColor(kGuide), 1, Qt::DashLine));
  if (guides_.leftColumn >= 0)
    painter.drawLine(guides_.leftColumn, 0, guides_.leftColumn, height());
  if (guides_.rightColumn >= 0) {
    painter.drawLine(guides_.rightColumn, 0, guides_.rightColumn, height());
  }
  if (guides_.topRow >= 0) painter.drawLine(0, guides_.topRow, width(), guides_.topRow);
}

}  // namespace writer
