/*
 * Shows a font as a scrolling table of small pictures and reports the character whose cell is
 * clicked. setCells stores the cells, takes one ink box over them and sizes the inner grid widget,
 * which the scroll area moves. That widget holds no data and hands painting and clicks back to the
 * window. A cell's index in cells_ fixes its place, so painting, clicking and cellCentre share one
 * row-by-row order.
 */
#include "editor/app/font_overview_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "qtsupport/qt_text.h"
#include "qtsupport/window_font.h"

namespace editor {

// As the scrolled child, it paints and gets clicks in grid coordinates, so the owner needs no
// scroll offset.
class FontOverviewWindow::Grid : public QWidget {
 public:
  explicit Grid(FontOverviewWindow& owner) : owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    owner_.paintGrid(painter);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) owner_.clicked(event->position().toPoint());
  }

 private:
  FontOverviewWindow& owner_;
};

namespace {

constexpr int kCaptionHeight = 14;
constexpr int kRoom = 4;

// Index 37 is column 5 of row 2, so its cell starts at (320, 144).
QRect cellRect(std::size_t index) {
  const int column = static_cast<int>(index) % FontOverviewWindow::kColumns;
  const int row = static_cast<int>(index) / FontOverviewWindow::kColumns;
  return {column * FontOverviewWindow::kCellWidth, row * FontOverviewWindow::kCellHeight,
          FontOverviewWindow::kCellWidth, FontOverviewWindow::kCellHeight};
}

}  // namespace

FontOverviewWindow::FontOverviewWindow(QWidget* owner, std::function<void(std::int64_t)> choose)
    : QScrollArea(owner), choose_(std::move(choose)), grid_(new Grid(*this)) {
  // Without this flag a widget with a parent would be embedded in it instead of opening as a
  // window.
  setWindowFlags(Qt::Window);
  setObjectName(QStringLiteral("fontOverview"));
  setWindowTitle(qtsupport::caption("Обзор шрифта / Font overview"));
  setWidget(grid_);
  grid_->setFont(qtsupport::windowFont(7, false));
  resize(kColumns * kCellWidth + 24, 8 * kCellHeight + 4);
}

void FontOverviewWindow::setCells(std::vector<OverviewCell> cells) {
  cells_ = std::move(cells);
  // One box for the whole font gives the pictures a common scale and baseline.
  box_ = overviewBox(cells_);
  // Rounded up: 256 cells take 16 rows, 257 take 17.
  const int rows = static_cast<int>((cells_.size() + kColumns - 1) / kColumns);
  grid_->setFixedSize(kColumns * kCellWidth, rows * kCellHeight);
  grid_->update();
}

void FontOverviewWindow::setCurrent(std::optional<std::int64_t> code) {
  current_ = code;
  grid_->update();
}

std::optional<QPoint> FontOverviewWindow::cellCentre(std::int64_t code) const {
  const auto found = std::find_if(cells_.begin(), cells_.end(),
                                  [code](const OverviewCell& cell) { return cell.code == code; });
  if (found == cells_.end()) return std::nullopt;
  return cellRect(static_cast<std::size_t>(found - cells_.begin())).center();
}

void FontOverviewWindow::clicked(QPoint at) {
  const int column = at.x() / kCellWidth;
  // The division by the height must come first, to drop the part within the row: (330, 150) gives
  // 2 * 16 + 5 = 37.
  const std::size_t index =
      static_cast<std::size_t>(at.y() / kCellHeight * kColumns + std::min(column, kColumns - 1));
  // The last row may be partly filled; a click past its end chooses nothing.
  if (index < cells_.size()) choose_(cells_[index].code);
}

void FontOverviewWindow::paintGrid(QPainter& painter) const {
  const double unitsWide = box_.right - box_.left;
  const double unitsHigh = box_.top - box_.bottom;
  // The smaller ratio fits the box both ways in the 56 by 50 pixels left: 28 units wide and 50
  // high give min(2, 1) = 1.
  const double scale = std::min((kCellWidth - 2 * kRoom) / unitsWide,
                                (kCellHeight - kCaptionHeight - 2 * kRoom) / unitsHigh);
  painter.setRenderHint(QPainter::Antialiasing);
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const OverviewCell& cell = cells_[i];
    const QRect rect = cellRect(i);
    painter.fillRect(rect, cell.empty ? QColor(225, 225, 225) : QColor(255, 255, 200));
    painter.setPen(QPen(QColor(170, 170, 170), 1));
    // A one-pixel outline reaches one pixel past its rectangle, hence the -1.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    if (cell.empty) {
      // Marked as empty: a diagonal across the picture's place.
      painter.drawLine(rect.topLeft() + QPoint(kRoom, kRoom),
                       rect.bottomRight() - QPoint(kRoom, kCaptionHeight));
    }
    // Font heights grow upwards and pixel rows downwards, so y is measured from the box's top.
    const auto toPixel = [&](const OutlinePoint& point) {
      return QPointF(rect.left() + kRoom + (point.x - box_.left) * scale,
                     rect.top() + kRoom + (box_.top - point.y) * scale);
    };
    painter.setPen(QPen(QColor(0, 0, 255), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const auto& stroke : cell.strokes) {
      // One point makes no segment for the loop below; the round cap shows it as a dot.
      if (stroke.size() == 1) painter.drawPoint(toPixel(stroke.front()));
      for (std::size_t k = 1; k < stroke.size(); ++k) {
        painter.drawLine(toPixel(stroke[k - 1]), toPixel(stroke[k]));
      }
    }
    painter.setPen(Qt::black);
    painter.drawText(
        QRect(rect.left(), rect.bottom() - kCaptionHeight, rect.width(), kCaptionHeight),
        Qt::AlignCenter, qtsupport::fromCp1251(cell.caption));
    // False when nothing is chosen. The frame stays inside its cell, since cells painted later
    // would cover anything beyond it.
    if (current_ == cell.code) {
      painter.setPen(QPen(QColor(255, 140, 0), 2));
      painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
  }
}

}  // namespace editor
