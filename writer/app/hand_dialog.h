#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "layout/preview_painter.h"
#include "writer/engine/settings/hand_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace writer {

class FittingIntervalRow;
class Writer;

// The sample line of the Hand dialog: the segments a run draws on the writer's preview, in its
// colours, fitted into the widget.
class HandSampleView : public QWidget {
  Q_OBJECT

 public:
  explicit HandSampleView(QWidget* parent);
  void setSegments(std::vector<std::pair<layout::Pixel, layout::Pixel>> segments);
  const std::vector<std::pair<layout::Pixel, layout::Pixel>>& segments() const { return segments_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::pair<layout::Pixel, layout::Pixel>> segments_;
};

// The "Почерк Hand" dialog: the hand's strength, the letter variants, the seed with "New seed",
// each aspect's own amount, and a sample line that writes one word three times with the settings
// as they are typed. OK hands the settings to the writer, which writes them to the settings
// file; a value that cannot be read is named in the dialog and everything typed stays.
class HandDialog : public QDialog {
  Q_OBJECT

 public:
  HandDialog(Writer& writer, QWidget* parent);

  void accept() override;
  // The fields' texts, by HandKey.
  HandTexts texts() const;

 signals:
  // The writer holds the dialog's settings.
  void applied();

 private:
  QLineEdit* edit(HandKey key) const { return edits_[static_cast<std::size_t>(key)]; }
  QCheckBox* switchBox(HandKey key, const char* name, const QString& toolTip, bool on);
  // Checks the fields; draws the sample when they can be read, else names the problem.
  void refresh();
  void newSeed();

  Writer& writer_;
  std::array<QLineEdit*, kHandKeyCount> edits_{};
  QSlider* strengthSlider_ = nullptr;
  QCheckBox* variantsBox_ = nullptr;
  QCheckBox* joinedBox_ = nullptr;
  QCheckBox* smoothBox_ = nullptr;
  FittingIntervalRow* fitting_ = nullptr;
  HandSampleView* sample_ = nullptr;
  QLabel* problemLabel_ = nullptr;
  // The seed of the sample while the seed field is empty (each run takes a new one).
  std::uint64_t sampleSeed_ = 0;
};

}  // namespace writer
