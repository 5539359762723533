#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace writer {

class Writer;

// The "Page" dialog: word wrap, the left and top margins, the alignment of lines, the paragraph
// indent and a fresh canvas for every text. OK hands them to the writer (which keeps them in the
// settings file) when a character still fits on the canvas; otherwise it names the setting in
// the dialog and keeps everything typed.
class PageDialog : public QDialog {
  Q_OBJECT

 public:
  PageDialog(Writer& writer, QWidget* parent);

  void accept() override;

 signals:
  // The writer holds the dialog's settings.
  void applied();

 private:
  Writer& writer_;
  QCheckBox* wrapBox_ = nullptr;
  QLineEdit* leftEdit_ = nullptr;
  QLineEdit* topEdit_ = nullptr;
  QComboBox* alignmentBox_ = nullptr;
  QLineEdit* indentEdit_ = nullptr;
  QCheckBox* freshCanvasBox_ = nullptr;
  QLabel* problemLabel_ = nullptr;
};

}  // namespace writer
