#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace writer {

class Writer;

// The "Machine" dialog: the pen codes, the G-code header and footer, and presets that fill all
// four for a kind of machine, with fields for the values owners tune (feed rate, pen heights or
// servo positions, dwell) that fill the preset's codes; the codes stay free to edit. What a
// controller would stop at is warned of as it is typed. OK checks the fields and, when they are
// fit for a controller, hands them to the writer (which writes them to the settings file) and
// closes; otherwise it names the problem in the dialog and keeps everything typed.
class MachineDialog : public QDialog {
  Q_OBJECT

 public:
  MachineDialog(Writer& writer, QWidget* parent);

  void accept() override;

 signals:
  // The writer holds the dialog's pen codes, header and footer.
  void applied();

 private:
  void choosePreset(int index);
  void showMatchingPreset();
  // The chosen preset's fields, filled from the codes typed.
  void showPresetFields();
  void fieldEdited(std::size_t field, const QString& value);
  void showWarnings();
  // The first problem of the fields, with the field it is in; empty when there is none.
  QString problem(QWidget*& where) const;

  Writer& writer_;
  QComboBox* presetBox_ = nullptr;
  QLabel* hintLabel_ = nullptr;
  QFormLayout* fieldsForm_ = nullptr;
  QCheckBox* omitRepeatedBox_ = nullptr;
  QLabel* warningLabel_ = nullptr;
  QLineEdit* penDownEdit_ = nullptr;
  QLineEdit* penUpEdit_ = nullptr;
  QPlainTextEdit* headerEdit_ = nullptr;
  QPlainTextEdit* footerEdit_ = nullptr;
  QLabel* problemLabel_ = nullptr;
};

}  // namespace writer
