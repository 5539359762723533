#pragma once

#include <QFrame>
#include <QRect>

class QLabel;

namespace writer {

// The strip along the bottom of the writer's window, below the fixed controls, where the window
// reports how its work goes: the run's progress first, further fields to its right.
class StatusArea : public QFrame {
  Q_OBJECT

 public:
  // Where the strip lies in the window: under the lowest control, across the window's width.
  static constexpr QRect kGeometry{15, 622, 1098, 26};

  explicit StatusArea(QWidget* parent);

  // A new field after the existing ones, named objectName; its owner keeps its text up to date.
  QLabel* addField(const char* objectName);
};

}  // namespace writer
