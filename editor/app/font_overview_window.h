#pragma once

#include <QScrollArea>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "editor/engine/font_overview.h"

namespace editor {

// The whole font at a glance: a small picture of every character, drawn from its code, empty
// ones marked, variants after the 256 characters. A click chooses the character in the editor.
class FontOverviewWindow : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr int kColumns = 16;
  static constexpr int kCellWidth = 64;
  static constexpr int kCellHeight = 72;

  FontOverviewWindow(QWidget* owner, std::function<void(std::int64_t)> choose);

  void setCells(std::vector<OverviewCell> cells);
  // The chosen character is framed.
  void setCurrent(std::optional<std::int64_t> code);
  const std::vector<OverviewCell>& cells() const { return cells_; }
  // The middle of the cell that shows code, in the grid's pixels; nothing when none does.
  std::optional<QPoint> cellCentre(std::int64_t code) const;

 private:
  class Grid;
  friend class Grid;
  void paintGrid(QPainter& painter) const;
  void clicked(QPoint at);

  std::vector<OverviewCell> cells_;
  InkBounds box_;
  std::optional<std::int64_t> current_;
  std::function<void(std::int64_t)> choose_;
  Grid* grid_ = nullptr;
};

}  // namespace editor
