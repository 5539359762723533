/*
 * Lets the user set how the hand varies the drawn letters and shows the effect on a sample line
 * while values are typed. The line edits hold the settings: the slider, the check boxes and the
 * seed button write text into them, and texts() collects that text for both refresh() and
 * accept(). refresh() checks the texts, has the sample drawn and passes the segments to the view,
 * which scales them when it paints. QLineEdit::setText() does not emit textEdited, so code that
 * fills a field calls refresh() itself. The typed values go to the writer in accept().
 */
#include "writer/app/hand_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <random>

#include "qtsupport/qt_text.h"
#include "writer/app/fitting_interval_row.h"
#include "writer/engine/hand_sample.h"
#include "writer/engine/writer.h"

namespace writer {
namespace {

// The word of the sample line: two letters twice, so the variants show.
constexpr std::string_view kSampleText = "hello hello hello";

QString caption(HandKey key) {
  return QString::fromUtf8(handKeyRussian(key)) + QStringLiteral(" / ") +
         QString::fromUtf8(handKeyEnglish(key));
}

// random_device yields an unsigned int, so on the usual platforms the seed stays below 2^32
// although the type has 64 bits.
std::uint64_t entropySeed() {
  std::random_device entropy;
  return entropy();
}

}  // namespace

HandSampleView::HandSampleView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(kSampleWidth * 2 / 3, kSampleHeight + 20);
}

// Takes the segments by value and moves them in; update() queues a repaint, so several calls in a
// row may end in one painting.
void HandSampleView::setSegments(std::vector<std::pair<layout::Pixel, layout::Pixel>> segments) {
  segments_ = std::move(segments);
  update();
}

// The written part of the canvas, as large as the widget allows and at most twice its size.
void HandSampleView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(192, 220, 192));
  // The background is painted by now, so an empty sample shows as a blank field. The return also
  // protects the front() calls below, which need at least one segment.
  if (segments_.empty()) return;
  int left = segments_.front().first.column;
  int right = left;
  int top = segments_.front().first.row;
  int bottom = top;
  for (const auto& [from, to] : segments_) {
    // Both ends count towards the bounds, because a stroke may run in either direction.
    for (const layout::Pixel pixel : {from, to}) {
      left = std::min<int>(left, pixel.column);
      right = std::max<int>(right, pixel.column);
      top = std::min<int>(top, pixel.row);
      bottom = std::max<int>(bottom, pixel.row);
    }
  }
  constexpr int kMargin = 8;
  // One scale for both axes keeps the letters in proportion. In a widget of 316 by 66, a line of
  // 600 by 40 pixels gives 300/600 = 0.5 and 50/40 = 1.25, so 0.5 is taken. The max with 1 avoids
  // a division by zero when the segments have no width or no height.
  const double scale = std::min({2.0, (width() - 2.0 * kMargin) / std::max(1, right - left),
                                 (height() - 2.0 * kMargin) / std::max(1, bottom - top)});
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 0, 255), 1.2));
  // Subtracting left and top puts the corner of the written part at the margin, wherever the line
  // stood on the canvas.
  const auto place = [&](layout::Pixel pixel) {
    return QPointF(kMargin + (pixel.column - left) * scale, kMargin + (pixel.row - top) * scale);
  };
  for (const auto& [from, to] : segments_) painter.drawLine(place(from), place(to));
}

// Builds the widgets from the writer's current settings, lays them out, connects them and ends
// with a first refresh(). The order matters: the edits must exist before switchBox() and edit()
// use them, and the sample, the problem label and the fitting row before refresh() runs.
HandDialog::HandDialog(Writer& writer, QWidget* parent)
    : QDialog(parent), writer_(writer), sampleSeed_(entropySeed()) {
  setObjectName(QStringLiteral("handDialog"));
  setWindowTitle(QStringLiteral("Почерк Hand"));
  const HandTexts& texts = writer.handTexts();
  // The index in edits_ is the HandKey value, as in HandTexts, so both can be walked with one
  // counter. The object name is the key's name, by which the tests find the field.
  for (std::size_t i = 0; i < kHandKeyCount; ++i) {
    const auto key = static_cast<HandKey>(i);
    auto* field = new QLineEdit(qtsupport::fromCp1251(texts[i]), this);
    field->setObjectName(QString::fromLatin1(handKeyName(key)));
    edits_[i] = field;
    if (i >= kFirstAspectKey) {
      field->setPlaceholderText(QStringLiteral("= почерк / strength"));
      field->setMaximumWidth(150);
    }
  }
  variantsBox_ = switchBox(HandKey::Variants, "variantsBox", {}, readHandChoice(texts).variants);
  joinedBox_ = switchBox(HandKey::Joined, "joinedBox",
                         QStringLiteral("Перо не поднимается там, где буквы шрифта сходятся / The "
                                        "pen stays down where the font's letters meet"),
                         readHandChoice(texts).joined);
  smoothBox_ = switchBox(HandKey::Smooth, "smoothBox",
                         QStringLiteral("Штрихи рисуются плавными кривыми через точки шрифта / "
                                        "Strokes are drawn as smooth curves through the font's "
                                        "points"),
                         readHandChoice(texts).smooth);
  edit(HandKey::SmoothTolerance)->setPlaceholderText(QStringLiteral("0.05"));
  edit(HandKey::SmoothTolerance)->setMaximumWidth(150);
  strengthSlider_ = new QSlider(Qt::Horizontal, this);
  strengthSlider_->setObjectName(QStringLiteral("strengthSlider"));
  strengthSlider_->setRange(0, 100);
  // Rounds instead of truncating, since a product such as 0.29 * 100 can fall just below 29. The
  // value is set before valueChanged is connected, so a saved 0.404 stays in its field and is not
  // replaced by the slider's 0.4.
  strengthSlider_->setValue(
      static_cast<int>(std::lround(readHandChoice(texts).amounts.strength * 100)));
  auto* newSeedButton = new QPushButton(QStringLiteral("New seed"), this);
  newSeedButton->setObjectName(QStringLiteral("newSeedButton"));
  edit(HandKey::Seed)
      ->setPlaceholderText(QStringLiteral("пусто: новое каждый раз / empty: new each run"));

  auto* top = new QGridLayout;
  top->addWidget(new QLabel(caption(HandKey::Strength) + QStringLiteral(" (0–1)"), this), 0, 0);
  top->addWidget(strengthSlider_, 0, 1);
  top->addWidget(edit(HandKey::Strength), 0, 2);
  top->addWidget(variantsBox_, 1, 0, 1, 3);
  top->addWidget(joinedBox_, 2, 0, 1, 3);
  top->addWidget(smoothBox_, 3, 0);
  top->addWidget(new QLabel(caption(HandKey::SmoothTolerance), this), 3, 1, Qt::AlignRight);
  top->addWidget(edit(HandKey::SmoothTolerance), 3, 2);
  top->addWidget(new QLabel(caption(HandKey::Seed), this), 4, 0);
  top->addWidget(edit(HandKey::Seed), 4, 1);
  top->addWidget(newSeedButton, 4, 2);
  auto* amounts = new QGridLayout;
  for (std::size_t i = kFirstAspectKey; i < kHandKeyCount; ++i) {
    // Two aspects share a row, each taking a label column and a field column. The fourth aspect,
    // at offset 3, gets row 3 / 2 = 1 and column 3 % 2 * 2 = 2, with its field in column 3.
    const auto row = static_cast<int>((i - kFirstAspectKey) / 2);
    const auto column = static_cast<int>((i - kFirstAspectKey) % 2) * 2;
    amounts->addWidget(new QLabel(caption(static_cast<HandKey>(i)), this), row, column);
    amounts->addWidget(edits_[i], row, column + 1);
  }
  sample_ = new HandSampleView(this);
  sample_->setObjectName(QStringLiteral("handSample"));
  problemLabel_ = new QLabel(this);
  problemLabel_->setObjectName(QStringLiteral("problemLabel"));
  problemLabel_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
  problemLabel_->setWordWrap(true);
  problemLabel_->hide();
  fitting_ = new FittingIntervalRow(writer, this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(new QLabel(
      QStringLiteral("Каждое отдельно (0–1, пусто: как почерк) / Each on its own (0–1, empty: as "
                     "the strength)"),
      this));
  layout->addLayout(amounts);
  layout->addWidget(sample_);
  layout->addWidget(fitting_);
  layout->addWidget(problemLabel_);
  layout->addWidget(buttons);

  // textEdited reports the user's typing and not setText(), so the handlers below can fill fields
  // without starting a loop.
  for (QLineEdit* field : edits_)
    connect(field, &QLineEdit::textEdited, this, [this] { refresh(); });
  // Moves the slider along with the typed strength. The text is read through a HandTexts that is
  // otherwise empty, so the other fields have no part in it. The blocker keeps valueChanged from
  // writing the rounded slider value back over what is being typed.
  connect(edit(HandKey::Strength), &QLineEdit::textEdited, this, [this](const QString& text) {
    HandTexts typed{};
    typed[static_cast<std::size_t>(HandKey::Strength)] = qtsupport::toCp1251(text);
    const QSignalBlocker block(strengthSlider_);
    strengthSlider_->setValue(
        static_cast<int>(std::lround(readHandChoice(typed).amounts.strength * 100)));
  });
  // The slider at 0 empties the field; 37 becomes "0.37".
  connect(strengthSlider_, &QSlider::valueChanged, this, [this](int value) {
    edit(HandKey::Strength)->setText(value == 0 ? QString() : QString::number(value / 100.0));
    refresh();
  });
  connect(newSeedButton, &QPushButton::clicked, this, [this] { newSeed(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &HandDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &HandDialog::reject);
  // Shows the sample for the saved settings, or the first problem among them, before the user
  // touches anything.
  refresh();
}

// A setting of 1 (on) or 0 (off): a check box stands for its field, which stays hidden.
QCheckBox* HandDialog::switchBox(HandKey key, const char* name, const QString& toolTip, bool on) {
  // The hidden edit still holds the value that texts() reads.
  edit(key)->hide();
  auto* box = new QCheckBox(caption(key), this);
  box->setObjectName(QString::fromLatin1(name));
  box->setToolTip(toolTip);
  box->setChecked(on);
  // Connected after setChecked(), so the initial state neither rewrites the field nor calls
  // refresh() while the constructor is still creating widgets. An empty setting therefore stays
  // empty until the box is toggled.
  connect(box, &QCheckBox::toggled, this, [this, key](bool checked) {
    edit(key)->setText(checked ? QStringLiteral("1") : QStringLiteral("0"));
    refresh();
  });
  return box;
}

HandTexts HandDialog::texts() const {
  HandTexts texts;
  for (std::size_t i = 0; i < kHandKeyCount; ++i) texts[i] = qtsupport::toCp1251(edits_[i]->text());
  return texts;
}

// Stops at the first field, in key order, whose value cannot be read. The sample and the fitting
// row then keep what they showed for the last readable values.
void HandDialog::refresh() {
  const HandTexts typed = texts();
  for (std::size_t i = 0; i < kHandKeyCount; ++i) {
    const std::string problem = handValueProblem(static_cast<HandKey>(i), typed[i]);
    if (problem.empty()) continue;
    problemLabel_->setText(QString::fromUtf8(problem));
    problemLabel_->show();
    return;
  }
  problemLabel_->hide();
  // Reached when no field has a problem, so the choice is built from readable texts.
  const HandChoice choice = readHandChoice(typed);
  // With the hand on, the lines want more room than the font alone.
  fitting_->setVisible(choice.amounts.varies());
  fitting_->showFor(choice.amounts);
  // A typed seed decides the sample. With an empty field sampleSeed_ stands in and stays the same
  // between refreshes, so a change in the sample comes from the edited setting and not from a new
  // draw.
  sample_->setSegments(
      drawHandSample(writer_.fontTable(), typed, choice.seed.value_or(sampleSeed_), kSampleText));
}

// Keeps the number in sampleSeed_ as well as in the field, so clearing the field afterwards still
// leaves the same seed for the sample.
void HandDialog::newSeed() {
  sampleSeed_ = entropySeed();
  edit(HandKey::Seed)->setText(QString::number(sampleSeed_));
  refresh();
}

// OK stays enabled while a problem is shown, so the writer's answer decides here. A refusal leaves
// the dialog open with its fields untouched; otherwise applied() is emitted before the dialog
// closes, when the writer has the new values.
void HandDialog::accept() {
  const std::string problem = writer_.editHand(texts());
  if (!problem.empty()) {
    problemLabel_->setText(QString::fromUtf8(problem));
    problemLabel_->show();
    return;
  }
  emit applied();
  QDialog::accept();
}

}  // namespace writer
