#pragma once

#include <QWidget>

#include "hand/hand_amounts.h"

class QLabel;
class QPushButton;

namespace writer {

class Writer;

// The line interval that keeps the lines of the font in use from touching, shown beside the one
// set, with a button that sets it.
class FittingIntervalRow : public QWidget {
  Q_OBJECT

 public:
  FittingIntervalRow(Writer& writer, QWidget* parent);

  // Shows the interval for the hand at amounts (all 0: the hand is off).
  void showFor(const hand::HandAmounts& amounts);

 private:
  Writer& writer_;
  QLabel* label_ = nullptr;
  QPushButton* button_ = nullptr;
  double fitting_ = 0;
};

}  // namespace writer
