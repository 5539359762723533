/*
 * Drives the real main window through mouse, wheel and key events and checks what a user would
 * see: widget texts, pixels of the field, the stored font lines and the files on disk. Time and
 * dialogs are fakes, so a test queues its paths and answers first and then moves the clock by
 * hand, while fonts are real files in a temporary directory. Most tests open the fixture font,
 * choose a character and then draw or edit. At the usual zoom a field pixel (x, y) stands for X =
 * x / 10 and Y = (200 - y) / 10, which links the mouse positions to the expected commands.
 */
#include "editor/app/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include "core/disk_file_system.h"
#include "core/virtual_clock.h"
#include "editor/app/drawing_surface.h"
#include "editor/app/font_overview_window.h"
#include "editor/app/sample_preview.h"
#include "editor/engine/test_fakes.h"
#include "testing/named_child.h"
#include "testing/temp_dir.h"

namespace editor {
namespace {

using std::chrono::milliseconds;

// Yellow is the empty field, red a stroke being drawn and blue a stored glyph.
const QRgb kYellow = qRgb(255, 255, 36);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// A small font: line 65 ('A') holds one stroke, the others a few kinds of undefined lines.
std::string fixtureFont() {
  std::string bytes;
  // The index of a line is its character code, so every code from 0 to 69 needs a line, even an
  // empty one; leaving one out would shift all later characters.
  for (int code = 0; code < 70; ++code) {
    if (code == 65) bytes += "G0 X1 Y2 Z4|G1 Z0|G1 X3 Y2|G0 Z4|";
    // Code 66 has a stroke too, for the tests that overwrite a stored glyph. Code 67 stays empty,
    // for the tests that draw a new one.
    if (code == 66) bytes += "G0 X0 Y0 Z4|G1 Z0|G1 X2 Y0|G0 Z4|";
    if (code == 32) bytes += "space";
    if (code == 48) bytes += "G0 X1 Y1 Z4";
    bytes += "\r\n";
  }
  return bytes;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fontPath = dir / "tiny.shom";
    ASSERT_TRUE(disk.writeFile(fontPath, fixtureFont()));
    window.show();
    window.activateWindow();  // the keys of Save, Undo and the others reach the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // The window's widget pointers are private, so tests find the widgets by object name; renaming a
  // widget object breaks the tests that ask for it.
  template <typename T>
  T* child(const char* name) {
    return testing_support::namedChild<T>(window, name);
  }
  QPushButton* button(const char* name) { return child<QPushButton>(name); }

  // Goes the way a user does: choose a file, wait for the list, click a character. The ASSERT
  // needs a void function and leaves only this helper, so the calling test goes on after a failure
  // here.
  void openFontAndChoose(int code) {
    // The path must be queued before the click, because the dialog is answered during it.
    dialogs.openPaths.push_back(fontPath.string());
    QTest::mouseClick(button("chooseFontButton"), Qt::LeftButton);
    // The list stays empty until one second has passed on the virtual clock; without this step
    // item() would return null.
    clock.advanceBy(milliseconds(1000));
    auto* list = child<QListWidget>("characterList");
    QListWidgetItem* item = list->item(code);
    ASSERT_NE(item, nullptr);
    // The item's rectangle is relative to the viewport, so a row far down must be scrolled into
    // view before its centre can be clicked.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    clock.runUntilIdle(1000);  // the stored glyph's walk
  }

  // One mouse message with exactly these buttons and modifiers, as the window system sends it.
  void send(QEvent::Type type, QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons,
            Qt::KeyboardModifiers modifiers = {}) {
    // For a move, button is NoButton and buttons holds what is still pressed; for a release,
    // buttons no longer contains the released one. sendEvent delivers directly, even when the
    // position lies outside the surface.
    QMouseEvent event(type, position, surface().mapToGlobal(position), button, buttons, modifiers);
    QApplication::sendEvent(&surface(), &event);
  }

  // QTest moves the cursor for a move without a button; the surface wants the message itself.
  void hover(QPoint position) { send(QEvent::MouseMove, position, Qt::NoButton, Qt::NoButton); }

  DrawingSurface& surface() { return window.surface(); }
  // Reads the surface's own picture, not the screen, so overlapping windows have no effect.
  QRgb pixel(int x, int y) { return surface().picture().pixel(x, y); }
  QString drawnCode() { return child<QLineEdit>("drawnCodeEdit")->text(); }

  testing_support::TempDir dir;
  std::filesystem::path fontPath;
  core::VirtualClock clock;
  testing::ScriptedDialogs dialogs;
  core::DiskFileSystem disk;
  // Declared last because it keeps using the clock, the disk and the dialogs: it is built after
  // them and destroyed before them.
  MainWindow window{clock, disk, dialogs};
};

TEST_F(MainWindowTest, StartsWithTheControlsInPlaceAndOnlyTheFontButtonShown) {
  EXPECT_EQ(window.windowTitle(), "Strokesmith ");
  EXPECT_EQ(window.geometry(), QRect(10, 10, 1000, 700));
  EXPECT_EQ(window.font().family(), "MS Sans Serif");
  struct Control {
    const char* name;
    QRect geometry;
    bool visible;
  };
  const Control controls[] = {
      {"chooseFontButton", {120, 264, 160, 65}, true},
      {"drawnCodeEdit", {40, 10, 680, 20}, false},
      {"storedCodeEdit", {20, 535, 720, 20}, false},
      {"characterList", {15, 39, 75, 440}, false},
      {"codeLabel", {20, 485, 59, 34}, true},
      {"overwriteButton", {110, 50, 170, 40}, false},
      {"confirmButton", {110, 110, 170, 40}, false},
      {"cancelButton", {110, 160, 170, 40}, false},
      {"clearButton", {145, 215, 105, 30}, false},
      {"drawingField", {295, 35, 442, 494}, false},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    QWidget* widget = child<QWidget>(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), c.geometry);
    EXPECT_EQ(widget->isVisible(), c.visible);
  }
  EXPECT_EQ(button("chooseFontButton")->text(), "Выбрать шрифт\nChoose a font");
  EXPECT_EQ(button("confirmButton")->text(), "Подтвердить перезапись\nConfirm Overwrite");
  EXPECT_TRUE(button("overwriteButton")->font().bold());
  EXPECT_EQ(child<QListWidget>("characterList")->font().pointSize(), 14);
  EXPECT_EQ(surface().size(), QSize(410, 422));
  // The field starts at (295, 35), so the surface lies 15 pixels in and 18 down from the field's
  // corner.
  EXPECT_EQ(surface().mapTo(&window, QPoint(0, 0)), QPoint(310, 53));
  EXPECT_EQ(child<QLineEdit>("sizeEntry")->text(), "1");
  EXPECT_FALSE(window.windowIcon().isNull());
  // Captions are as wide as their text needs.
  for (const char* name : {"sizeLabel", "toleranceLabel"}) {
    SCOPED_TRACE(name);
    auto* label = child<QLabel>(name);
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    EXPECT_LE(label->geometry().right(), child<QWidget>("drawingField")->width());
  }
}

// Walks through one unsaved change: Cancel keeps the window, Ctrl+S clears the star in the title,
// and the second close asks nothing, so the message count stays at 1.
TEST_F(MainWindowTest, ClosingWithUnsavedChangesCanBeCancelledAndTheWindowStays) {
  openFontAndChoose(66);
  EXPECT_EQ(window.windowTitle(), "tiny.shom - Strokesmith");
  QTest::mouseClick(button("overwriteButton"), Qt::LeftButton);
  QTest::keyClicks(child<QLineEdit>("drawnCodeEdit"), "x");
  QTest::mouseClick(button("confirmButton"), Qt::LeftButton);
  EXPECT_EQ(window.windowTitle(), "*tiny.shom - Strokesmith");

  dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].buttons, Buttons::SaveDiscardCancel);

  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);  // Save, to the font's own file
  EXPECT_EQ(window.windowTitle(), "tiny.shom - Strokesmith");
  EXPECT_NE(disk.readBytes(fontPath)->find("\r\nx\r\n"), std::string::npos);
  EXPECT_TRUE(window.close());
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

// A click without a drag still makes a full stroke of four commands: move there, lower, draw to
// the same point, lift. Undo takes all four back in one step and Redo restores both the pixels and
// the text.
TEST_F(MainWindowTest, UndoAndRedoKeysTakeBackAStrokeAndBringItAgain) {
  openFontAndChoose(67);
  hover(QPoint(200, 200));
  QTest::mouseClick(&surface(), Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_EQ(pixel(200, 200), kRed);
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(pixel(200, 200), kYellow);
  EXPECT_EQ(drawnCode(), "");
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(pixel(200, 200), kRed);
  EXPECT_EQ(drawnCode(), "G0 X20 Y0 Z4|G1 Z0|G1 X20 Y0|G0 Z4|");

  // A click on another character asks first; Cancel keeps the drawing and the list on 67.
  auto* list = child<QListWidget>("characterList");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(66)).center());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // Lets Qt handle events still waiting in its queue, so that a reset of the list posted for later
  // has taken effect. Current row and selection are then checked separately, since Qt keeps them
  // apart and row 66 could stay highlighted while 67 is current.
  QCoreApplication::processEvents();
  EXPECT_EQ(list->currentRow(), 67);
  ASSERT_EQ(list->selectedItems().size(), 1);
  EXPECT_EQ(list->row(list->selectedItems().front()), 67);
  EXPECT_EQ(drawnCode(), "G0 X20 Y0 Z4|G1 Z0|G1 X20 Y0|G0 Z4|");
}

TEST_F(MainWindowTest, SampleTextShowsUnderTheFieldAsTheWriterDrawsIt) {
  openFontAndChoose(65);
  auto* preview = window.findChild<SamplePreview*>(QStringLiteral("samplePreview"));
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isVisible());
  auto* text = child<QLineEdit>("sampleTextEdit");
  // Emptied first, so the result does not depend on the text the entry starts with.
  text->clear();
  QTest::keyClicks(text, "AA");
  // The preview must hold just what layOutSample computes for the same store and text; each "A"
  // adds two segments.
  EXPECT_EQ(preview->segments(), layOutSample(window.session().fontStore(), "AA"));
  EXPECT_EQ(preview->segments().size(), 4u);
  const QImage shown = preview->grab().toImage();
  // 'A' from (1, 2) to (3, 2): pixels (2..6, 36) at twice the size.
  EXPECT_EQ(shown.pixelColor(4, 36).blue(), 255);
  EXPECT_EQ(shown.pixelColor(4, 60), QColor(192, 220, 192));
}

TEST_F(MainWindowTest, AMegabyteLineIsShownShort) {
  std::string font = fixtureFont();
  // The long text goes in front of the first line break, so it belongs to code 0 and the font
  // still has 70 lines.
  font.insert(0, std::string(1 << 20, 'w'));
  ASSERT_TRUE(disk.writeFile(fontPath, font));
  dialogs.openPaths.push_back(fontPath.string());
  QTest::mouseClick(button("chooseFontButton"), Qt::LeftButton);
  clock.advanceBy(milliseconds(1000));
  auto* list = child<QListWidget>("characterList");
  ASSERT_EQ(list->count(), 70);
  // 63 characters and an ellipsis, 64 in all, stand for the 1,048,576 in the file.
  EXPECT_EQ(list->item(0)->text(), QString(63, 'w') + QChar(0x2026));
}

// The window switches its controls at once, but the entries come only after the delay. A line with
// a usable glyph is listed as its character, such as "A" for 65; the others show their text with a
// space added, so an empty line becomes a single space.
TEST_F(MainWindowTest, OpeningListsTheCharactersAfterOneSecond) {
  dialogs.openPaths.push_back(fontPath.string());
  QTest::mouseClick(button("chooseFontButton"), Qt::LeftButton);
  auto* list = child<QListWidget>("characterList");
  EXPECT_TRUE(list->isVisible());
  EXPECT_FALSE(button("chooseFontButton")->isVisible());
  EXPECT_TRUE(child<QLineEdit>("storedCodeEdit")->isVisible());
  EXPECT_EQ(list->count(), 0);
  clock.advanceBy(milliseconds(1000));
  ASSERT_EQ(list->count(), 70);
  EXPECT_EQ(list->item(65)->text(), "A");
  EXPECT_EQ(list->item(32)->text(), "space ");
  EXPECT_EQ(list->item(48)->text(), "G0 X1 Y1 Z4 ");
  EXPECT_EQ(list->item(1)->text(), " ");
}

TEST_F(MainWindowTest, ChosenGlyphIsRedrawnInBlue) {
  openFontAndChoose(65);
  EXPECT_TRUE(child<QWidget>("drawingField")->isVisible());
  EXPECT_TRUE(button("overwriteButton")->isVisible());
  EXPECT_EQ(child<QLabel>("codeLabel")->text(), "65");
  EXPECT_EQ(child<QLineEdit>("sizeEntry")->text(), "10");
  EXPECT_EQ(child<QLineEdit>("storedCodeEdit")->text(), "G0 X1 Y2 Z4|G1 Z0|G1 X3 Y2|G0 Z4|");
  // The stroke runs from (10, 180) to (30, 180), 5 pixels wide, where the capture puts Y 2.
  for (QPoint p :
       {QPoint(10, 180), QPoint(20, 180), QPoint(30, 180), QPoint(20, 178), QPoint(20, 182)}) {
    EXPECT_EQ(pixel(p.x(), p.y()), kBlue) << p.x() << "," << p.y();
  }
  // These points lie just past the stroke's edges: 5 pixels above and below its middle row 180,
  // and 6 beyond its right end at x 30. They catch a pen that is too wide.
  for (QPoint p : {QPoint(20, 175), QPoint(20, 185), QPoint(36, 180), QPoint(100, 100)}) {
    EXPECT_EQ(pixel(p.x(), p.y()), kYellow) << p.x() << "," << p.y();
  }
}

// The press writes the start, the lowering and a first G1 at the same place; the move adds one G1
// and the release only lifts. Pixel (123, 57) gives X 12.3 and Y (200 - 57) / 10 = 14.3.
TEST_F(MainWindowTest, LeftDragBecomesCommandsAndARedStroke) {
  openFontAndChoose(67);
  hover(QPoint(123, 57));
  QTest::mousePress(&surface(), Qt::LeftButton, {}, QPoint(123, 57));
  QTest::mouseMove(&surface(), QPoint(130, 57));
  QTest::mouseRelease(&surface(), Qt::LeftButton, {}, QPoint(130, 57));

  EXPECT_EQ(drawnCode(), "G0 X12.3 Y14.3 Z4|G1 Z0|G1 X12.3 Y14.3|G1 X13 Y14.3|G0 Z4|");
  for (QPoint p : {QPoint(123, 57), QPoint(126, 57), QPoint(130, 57), QPoint(126, 55)}) {
    EXPECT_EQ(pixel(p.x(), p.y()), kRed) << p.x() << "," << p.y();
  }
  EXPECT_EQ(pixel(126, 62), kYellow);
  EXPECT_EQ(pixel(62, 29), kYellow);  // the hover kept the start point on the cursor
}

// The surface is 410 by 422 pixels, so (409, 421) is its last one. Y 0 lies on row 200, which
// makes the rows below it negative: (200 - 421) / 10 = -22.1.
TEST_F(MainWindowTest, CornerPixelsGiveTheEdgeUnits) {
  openFontAndChoose(67);
  send(QEvent::MouseMove, {0, 0}, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, {409, 421}, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {409, 421}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(drawnCode(), "G0 X0 Y20 Z4|G1 Z0|G1 X0 Y20|G1 X40.9 Y-22.1|G0 Z4|");
}

TEST_F(MainWindowTest, RightButtonAndModifiersDoNotDraw) {
  struct Case {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    const char* expected;
  };
  const Case cases[] = {
      {"right", Qt::RightButton, {}, "G0 X5 Y15 Z4|G1 Z0|G0 Z4|"},
      {"middle: pans the view", Qt::MiddleButton, {}, ""},
      {"left with Ctrl", Qt::LeftButton, Qt::ControlModifier,
       "G0 X5 Y15 Z4|G1 Z0|G1 X5 Y15|G0 Z4|"},
      {"left with Alt", Qt::LeftButton, Qt::AltModifier, "G0 X5 Y15 Z4|G1 Z0|G1 X5 Y15|G0 Z4|"},
  };
  openFontAndChoose(67);
  QTest::mouseClick(button("overwriteButton"), Qt::LeftButton);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins with empty code, as the drawn text would otherwise pile up from one case to
    // the next.
    QTest::mouseClick(button("clearButton"), Qt::LeftButton);
    send(QEvent::MouseMove, {50, 50}, Qt::NoButton, Qt::NoButton, c.modifiers);
    send(QEvent::MouseButtonPress, {50, 50}, c.button, c.button, c.modifiers);
    send(QEvent::MouseMove, {90, 50}, Qt::NoButton, c.button, c.modifiers);
    send(QEvent::MouseMove, {90, 90}, Qt::NoButton, c.button, c.modifiers);
    send(QEvent::MouseButtonRelease, {90, 90}, c.button, Qt::NoButton, c.modifiers);
    EXPECT_EQ(drawnCode(), c.expected);
    // The two pixels are the midpoints of the path's legs, (50, 50) to (90, 50) and on to (90,
    // 90), where a drawn drag would leave red.
    EXPECT_EQ(pixel(70, 50), kYellow);
    EXPECT_EQ(pixel(90, 70), kYellow);
    // Takes back the middle button's panning; otherwise (50, 50) would no longer mean X5 Y15 in
    // the next case.
    window.session().zoomHome();
  }
}

// The window system reports a quick second click as a double click; it counts as a press.
TEST_F(MainWindowTest, DoubleClickDrawsTwoClicks) {
  openFontAndChoose(67);
  // Puts the start point under the cursor before the first press.
  hover(QPoint(50, 50));
  // The event enters at the window's handle and not at the surface, so the position has to be in
  // window coordinates.
  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                     surface().mapTo(&window, QPoint(50, 50)));
  EXPECT_EQ(drawnCode(), "G0 X5 Y15 Z4|G1 Z0|G1 X5 Y15|G0 Z4|G0 X5 Y15 Z4|G1 Z0|G1 X5 Y15|G0 Z4|");
}

// The surface is 410 pixels wide, so x 450 lies outside. Qt keeps sending mouse messages to the
// widget that was pressed, even beyond its edge, so the surface has to drop them itself. With the
// release dropped too, the code ends without the lifting "G0 Z4|".
TEST_F(MainWindowTest, ReleaseOutsideTheSurfaceIsNotSeen) {
  openFontAndChoose(67);
  send(QEvent::MouseMove, {400, 100}, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, {400, 100}, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, {450, 100}, Qt::NoButton, Qt::LeftButton);  // outside: dropped
  send(QEvent::MouseButtonRelease, {450, 100}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(drawnCode(), "G0 X40 Y10 Z4|G1 Z0|G1 X40 Y10|");
}

TEST_F(MainWindowTest, OverwriteConfirmCancelAndClear) {
  openFontAndChoose(66);
  // Lists the visible ones in a fixed order, each name followed by a space, so one string
  // comparison covers all four buttons.
  auto visibleButtons = [this] {
    std::string shown;
    for (const char* name : {"overwriteButton", "confirmButton", "cancelButton", "clearButton"}) {
      if (button(name)->isVisible()) shown += std::string(name) + " ";
    }
    return shown;
  };
  EXPECT_EQ(visibleButtons(), "overwriteButton ");

  QTest::mouseClick(button("overwriteButton"), Qt::LeftButton);
  EXPECT_EQ(visibleButtons(), "confirmButton cancelButton clearButton ");
  // A stored glyph is shown with 10 here, which puts X 1 at pixel 10. For drawing the entry holds
  // 0.1, which turns pixel 200 into X 20.
  EXPECT_EQ(child<QLineEdit>("sizeEntry")->text(), "0.1");

  // Confirming empty code only brings up a message and keeps the overwrite buttons, so a stored
  // glyph is not replaced by nothing.
  QTest::mouseClick(button("confirmButton"), Qt::LeftButton);  // nothing drawn yet
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, "0");
  EXPECT_EQ(visibleButtons(), "confirmButton cancelButton clearButton ");

  hover(QPoint(200, 200));
  QTest::mouseClick(&surface(), Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_EQ(pixel(200, 200), kRed);
  // Clear empties the text and the field but stays in overwrite mode, unlike Cancel below, which
  // hides all four buttons.
  QTest::mouseClick(button("clearButton"), Qt::LeftButton);
  EXPECT_EQ(drawnCode(), "");
  EXPECT_EQ(pixel(200, 200), kYellow);
  EXPECT_EQ(visibleButtons(), "confirmButton cancelButton clearButton ");

  QTest::mouseClick(&surface(), Qt::LeftButton, {}, QPoint(200, 200));
  QTest::mouseClick(button("cancelButton"), Qt::LeftButton);
  EXPECT_EQ(visibleButtons(), "");
  EXPECT_EQ(drawnCode(), "");
  // Cancel drops the new drawing and leaves the stored line as the fixture wrote it.
  EXPECT_EQ(window.session().fontStore().line(66), "G0 X0 Y0 Z4|G1 Z0|G1 X2 Y0|G0 Z4|");

  // Cancel has hidden the Overwrite button too, so another character is chosen to get it back.
  child<QListWidget>("characterList")->setCurrentRow(65);
  QTest::mouseClick(button("overwriteButton"), Qt::LeftButton);
  QTest::mouseClick(&surface(), Qt::LeftButton, {}, QPoint(200, 200));
  QTest::keyClicks(child<QLineEdit>("drawnCodeEdit"), "x");  // typed text is what is stored
  QTest::mouseClick(button("confirmButton"), Qt::LeftButton);
  EXPECT_EQ(window.session().fontStore().line(65), "G0 X20 Y0 Z4|G1 Z0|G1 X20 Y0|G0 Z4|x");
  EXPECT_EQ(visibleButtons(), "");
  EXPECT_EQ(pixel(200, 200), kYellow);
}

// Checks the file byte for byte, so a changed line ending or a rewritten neighbouring line would
// fail as well.
TEST_F(MainWindowTest, SavedFontDiffersOnlyInTheChangedLine) {
  openFontAndChoose(67);
  QTest::mouseClick(button("overwriteButton"), Qt::LeftButton);
  hover(QPoint(100, 200));
  QTest::mousePress(&surface(), Qt::LeftButton, {}, QPoint(100, 200));
  QTest::mouseMove(&surface(), QPoint(150, 150));
  QTest::mouseRelease(&surface(), Qt::LeftButton, {}, QPoint(150, 150));
  QTest::mouseClick(button("confirmButton"), Qt::LeftButton);

  EXPECT_EQ(window.windowTitle(), "*tiny.shom - Strokesmith");
  const auto saved = dir / "saved.shom";
  dialogs.savePaths = {saved.string()};
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  // Save As proposes the path of the opened font.
  EXPECT_EQ(dialogs.proposedSavePaths, (std::vector<std::string>{fontPath.string()}));
  EXPECT_EQ(window.windowTitle(), "saved.shom - Strokesmith");
  window.close();
  EXPECT_TRUE(dialogs.messages.empty());  // nothing left unsaved
  EXPECT_FALSE(window.isVisible());

  std::string expected = fixtureFont();
  const std::size_t line67 = [&] {
    std::size_t at = 0;
    for (int i = 0; i < 67; ++i) at = expected.find("\r\n", at) + 2;
    return at;
  }();
  // The stored line differs from the drawn text: the G1 that repeats the start point X10 Y0 is
  // gone, and a closing move to X25 is added, here 10 to the right of the last point at X15.
  expected.insert(line67, "G0 X10 Y0 Z4|G1 Z0|G1 X15 Y5|G0 Z4|G0 X25 Y0 Z4|");
  EXPECT_EQ(disk.readBytes(saved), expected);
  EXPECT_EQ(disk.readBytes(fontPath), fixtureFont());  // the opened file is untouched
}

// The key goes to the widget that has the focus, as the window system delivers it.
void pressKeys(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, key, modifiers);
}

// Confirm hides the button that has the focus, so Qt passes the focus on. The test presses the key
// wherever it lands: a line edit there could take Ctrl+Z as its own text undo, and the stored line
// would not come back.
TEST_F(MainWindowTest, CtrlZRightAfterConfirmTakesBackTheStore) {
  openFontAndChoose(66);
  const std::string before = window.session().fontStore().line(66);
  QTest::mouseClick(button("overwriteButton"), Qt::LeftButton);
  hover(QPoint(200, 200));
  QTest::mouseClick(&surface(), Qt::LeftButton, {}, QPoint(200, 200));
  button("confirmButton")->setFocus();  // as the click on it leaves it
  QTest::mouseClick(button("confirmButton"), Qt::LeftButton);
  EXPECT_NE(window.session().fontStore().line(66), before);
  pressKeys(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window.session().fontStore().line(66), before);
}

// The shortcut must be off along with the buttons: Ctrl+S without a font opens no save dialog.
TEST_F(MainWindowTest, SaveIsOffUntilAFontIsOpen) {
  EXPECT_FALSE(button("saveButton")->isEnabled());
  EXPECT_FALSE(button("saveAsButton")->isEnabled());
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs.saveDialogs, 0);
  openFontAndChoose(65);
  EXPECT_TRUE(button("saveButton")->isEnabled());
  EXPECT_TRUE(button("saveAsButton")->isEnabled());
}

// In the points tool a press picks the nearest point and a drag moves it; Ctrl with the wheel
// zooms about the cursor, and the field shows the glyph at the new zoom.
TEST_F(MainWindowTest, PointsAreDraggedOnTheFieldAtAnyZoom) {
  openFontAndChoose(65);  // 'A': (1, 2) to (3, 2)
  QTest::mouseClick(button("pointsToolButton"), Qt::LeftButton);
  // One pixel beside the first point, which is drawn at (10, 180); the entries show the point's
  // own 1 and 2, not the cursor's 1.1 and 1.9.
  send(QEvent::MouseButtonPress, {11, 181}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(child<QLineEdit>("pointXEntry")->text(), "1");
  EXPECT_EQ(child<QLineEdit>("pointYEntry")->text(), "2");
  // The point moves by as much as the cursor does: 20 pixels right and 30 up are 2 and 3 units, so
  // (1, 2) becomes (3, 5). Since the one pixel offset of the press is kept, no 3.1 or 4.9 is
  // stored. The edit goes straight to the font line, without Confirm.
  send(QEvent::MouseMove, {31, 151}, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {31, 151}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(window.session().fontStore().line(65), "G0 X3 Y5 Z4|G1 Z0|G1 X3 Y2|G0 Z4|");
  // The stroke is upright now, from (30, 150) to (30, 180), so its middle is blue and the old
  // middle at (20, 180) is empty again.
  EXPECT_EQ(pixel(30, 165), kBlue);
  EXPECT_EQ(pixel(20, 180), kYellow);

  // An angle of 120 is one notch of a common wheel. It enlarges by a quarter, so a unit goes from
  // 10 to 12.5 pixels.
  QWheelEvent wheel(QPointF(30, 180), surface().mapToGlobal(QPointF(30, 180)), {}, {0, 120},
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&surface(), &wheel);
  EXPECT_EQ(child<QLabel>("zoomLabel")->text(), "125 %");
  // (3, 2) stays under the cursor; (3, 5) is 37.5 pixels above it now.
  EXPECT_EQ(pixel(30, 180), kBlue);
  EXPECT_EQ(pixel(30, 143), kBlue);
  EXPECT_EQ(pixel(30, 135), kYellow);

  // Typed coordinates move the selected point.
  send(QEvent::MouseButtonPress, {30, 180}, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {30, 180}, Qt::LeftButton, Qt::NoButton);
  auto* x = child<QLineEdit>("pointXEntry");
  // Selecting the old text makes the typed 7 replace it; Return then applies the value to the
  // point picked by the press above, and Y stays 2.
  x->selectAll();
  QTest::keyClicks(x, "7");
  QTest::keyClick(x, Qt::Key_Return);
  EXPECT_EQ(window.session().fontStore().line(65), "G0 X3 Y5 Z4|G1 Z0|G1 X7 Y2|G0 Z4|");
}

TEST_F(MainWindowTest, DrawnPointsSnapToTheGrid) {
  openFontAndChoose(67);
  auto* grid = window.findChild<QComboBox*>(QStringLiteral("gridChoice"));
  ASSERT_NE(grid, nullptr);
  // findText gives -1 for a missing entry, which would leave no grid chosen and make the expected
  // code below fail.
  grid->setCurrentIndex(grid->findText(QStringLiteral("1")));
  window.findChild<QCheckBox*>(QStringLiteral("snapBox"))->setChecked(true);
  hover(QPoint(123, 57));
  QTest::mouseClick(&surface(), Qt::LeftButton, {}, QPoint(123, 57));
  // With a grid of 1, X 12.3 goes to 12 and Y 14.3 to 14. The stroke is drawn at the snapped place
  // too, at pixel (120, 60) and not under the cursor.
  EXPECT_EQ(drawnCode(), "G0 X12 Y14 Z4|G1 Z0|G1 X12 Y14|G0 Z4|");
  EXPECT_EQ(pixel(120, 60), kRed);
}

TEST_F(MainWindowTest, TheOverviewShowsEveryCharacterAndAClickChoosesOne) {
  openFontAndChoose(65);
  QTest::mouseClick(button("overviewButton"), Qt::LeftButton);
  FontOverviewWindow& overview = window.overview();
  EXPECT_TRUE(overview.isVisible());
  // There is a cell for each of 256 codes, although the font has only 70 lines.
  ASSERT_EQ(overview.cells().size(), 256u);
  EXPECT_FALSE(overview.cells()[65].empty);
  EXPECT_TRUE(overview.cells()[67].empty);
  const auto centre = overview.cellCentre(66);
  ASSERT_TRUE(centre);
  QTest::mouseClick(overview.widget(), Qt::LeftButton, {}, *centre);
  // A click on a cell must reach the session and the main window's list alike, so that both agree
  // on the chosen character.
  EXPECT_EQ(window.session().selectedCode(), 66);
  EXPECT_EQ(child<QListWidget>("characterList")->currentRow(), 66);
}

}  // namespace
}  // namespace editor
