/*
 * Draws a font table as a contact sheet and returns it as PNG bytes. One pass over the table
 * decodes the glyphs and measures the largest, which fixes a common cell size and so the size of
 * the image. A second pass draws each cell in turn: frame, labels, guide lines, strokes. The image
 * is painted in RGB32 and turned to grey only after the painter has ended.
 */
#include "glyph_sheet.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/cp1251.h"
#include "core/glyph_line.h"
#include "fontmaking/glyph_code.h"

namespace shomimport {

namespace {

constexpr int kColumns = 16;
constexpr double kPixelsPerUnit = 4;
constexpr int kMargin = 12;
constexpr int kLabelHeight = 18;
constexpr int kTitleHeight = 36;

struct Entry {
  int code;
  fontmaking::StrokeGlyph glyph;
};

}  // namespace

// Text is painted here, so a QGuiApplication must exist before the call.
QByteArray drawSpecimen(const core::GlyphTable& table, const QString& title) {
  std::vector<Entry> entries;
  // Every cell is as large as the largest glyph: the advances and the ink above and below.
  double widest = 1;
  // Starting at 1 keeps the cell size positive even for a table with no defined glyph.
  double top = 1;
  double bottom = 0;
  // Stops at code 255: lines further on hold variants, which get no cell.
  for (std::size_t code = 0; code < table.lineCount() && code < 256; ++code) {
    const std::string& line = table.lines()[code];
    if (!core::isDefinedGlyph(line)) continue;
    fontmaking::StrokeGlyph glyph = fontmaking::readGlyphCode(line);
    widest = std::max(widest, glyph.advance);
    if (const auto box = fontmaking::inkBounds(glyph)) {
      widest = std::max(widest, box->right);
      top = std::max(top, box->top);
      bottom = std::min(bottom, box->bottom);
    }
    entries.push_back(Entry{static_cast<int>(code), std::move(glyph)});
  }
  // Worked example: a widest glyph of 20 units gives 20 * 4 + 24 = 104 pixels. With top 9 and
  // bottom -3 the height is 12 * 4 + 24 + 18 = 90.
  const int cellWidth = static_cast<int>(std::ceil(widest * kPixelsPerUnit)) + 2 * kMargin;
  const int cellHeight =
      static_cast<int>(std::ceil((top - bottom) * kPixelsPerUnit)) + 2 * kMargin + kLabelHeight;
  // Rounds up, so 16 glyphs take one row and 17 take two; an empty table still gets one row.
  const int rows = std::max<int>(1, (static_cast<int>(entries.size()) + kColumns - 1) / kColumns);
  // The extra pixel each way holds the right and bottom grid lines, as drawRect with a one-pixel
  // pen covers width + 1 by height + 1 pixels.
  QImage image(kColumns * cellWidth + 1, kTitleHeight + rows * cellHeight + 1,
               QImage::Format_RGB32);
  image.fill(Qt::white);

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont labelFont("DejaVu Sans");
  labelFont.setPixelSize(12);
  QFont titleFont = labelFont;
  titleFont.setPixelSize(18);
  painter.setFont(titleFont);
  painter.setPen(Qt::black);
  painter.drawText(QRect(kMargin, 0, image.width() - 2 * kMargin, kTitleHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, title);
  painter.setFont(labelFont);

  const QPen gridPen(QColor(210, 210, 210), 1);
  const QPen guidePen(QColor(160, 160, 160), 1, Qt::DashLine);
  const QPen inkPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    const int left = static_cast<int>(i % kColumns) * cellWidth;
    const int cellTop = kTitleHeight + static_cast<int>(i / kColumns) * cellHeight;
    painter.setPen(gridPen);
    painter.drawRect(left, cellTop, cellWidth, cellHeight);

    const QString character = entry.code > 32 ? QString::fromStdString(core::cp1251::toUtf8(
                                                    std::string(1, static_cast<char>(entry.code))))
                                              : QString();
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRect(left + 4, cellTop + 2, cellWidth - 8, kLabelHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::number(entry.code));
    painter.drawText(QRect(left + 4, cellTop + 2, cellWidth - 8, kLabelHeight),
                     Qt::AlignRight | Qt::AlignVCenter, character);

    const double originX = left + kMargin;
    // The baseline is the same in every cell, low enough for the tallest glyph to stay under the
    // label.
    const double baseY = cellTop + kLabelHeight + kMargin + top * kPixelsPerUnit;
    // Glyph y grows upwards and image y downwards, hence the minus.
    const auto pixel = [&](fontmaking::Point p) {
      return QPointF(originX + p.x * kPixelsPerUnit, baseY - p.y * kPixelsPerUnit);
    };
    painter.setPen(guidePen);
    painter.drawLine(pixel({0, 0}), pixel({entry.glyph.advance, 0}));
    painter.drawLine(pixel({entry.glyph.advance, 0}), pixel({entry.glyph.advance, top}));

    painter.setPen(inkPen);
    for (const fontmaking::Stroke& stroke : entry.glyph.strokes) {
      // A path of one point has no segment to stroke, so a dot is drawn as a point; the round cap
      // makes it visible.
      if (stroke.size() == 1) {
        painter.drawPoint(pixel(stroke.front()));
        continue;
      }
      QPainterPath path(pixel(stroke.front()));
      for (std::size_t k = 1; k < stroke.size(); ++k) path.lineTo(pixel(stroke[k]));
      painter.drawPath(path);
    }
  }
  painter.end();

  QByteArray png;
  // Everything is grey, so one byte per pixel keeps the file small.
  image.convertTo(QImage::Format_Grayscale8);
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return png;
}

}  // namespace shomimport
