// From mouse events on the editor's drawing field to a saved font, and from that font to the
// writer's G-code lines: a glyph drawn in the editor is drawn by penscribe --batch as the same
// strokes.

#include <gtest/gtest.h>

#include <sstream>

#include "core/virtual_clock.h"
#include "editor/engine/editor_session.h"
#include "editor/engine/test_fakes.h"
#include "testing/initial_settings.h"
#include "testing/memory_file_system.h"
#include "writer/batch/batch_run.h"

namespace editor {
namespace {

using std::chrono::milliseconds;

// An editor session on the given files, started, with scripted dialogs and recording views.
struct EditorBench {
  explicit EditorBench(core::FileSystem& files) : session(clock, files, dialogs, view, surface) {
    session.start();
  }
  core::VirtualClock clock;
  testing::ScriptedDialogs dialogs;
  testing::RecordingView view;
  testing::RecordingSurface surface;
  EditorSession session;
};

// The writer's program folder with its usual settings, without a font.
void layOutProgramFolder(testing_support::MemoryFileSystem& files,
                         const std::filesystem::path& home) {
  files.addFolder(home / "G-c");
  files.addFolder(home / "dat");
  files.addFile(home / "pysk.ini", testing_support::initialSettings());
}

// 256 lines; line 0 names the font, so the writer takes it as selected.
std::string emptyFont() {
  std::string text = "Test font\r\n";
  for (int code = 1; code < 256; ++code) text += "\r\n";
  return text;
}

TEST(DrawnGlyphToGcodeTest, GlyphDrawnInTheEditorIsWrittenAsTheSameStrokes) {
  const std::filesystem::path home = "/home/user/penscribe";
  testing_support::MemoryFileSystem files;
  layOutProgramFolder(files, home);
  const std::filesystem::path fontPath = home / "Fonts/1.shom";
  files.addFile(fontPath, emptyFont());

  // The editor: open the font, choose 'I', draw an L-shaped stroke, store it and save.
  EditorBench editor(files);
  core::VirtualClock& clock = editor.clock;
  EditorSession& session = editor.session;
  editor.dialogs.openPaths.push_back(fontPath.string());
  session.chooseFont();
  clock.advanceBy(milliseconds(1000));
  session.chooseCharacter('I');
  clock.runUntilIdle(100);
  session.overwrite();
  StrokeCapture& capture = session.field().capture();
  capture.move(20, 200, 0);
  capture.press(MouseButton::Left, 20, 200, kLeftButton);
  capture.move(20, 150, kLeftButton);
  capture.move(20, 100, kLeftButton);
  capture.move(100, 100, kLeftButton);
  capture.release(100, 100, 0);
  session.confirm();
  ASSERT_TRUE(session.save());
  // Simplified: the points on the straight part go; the travel to the advance closes it.
  ASSERT_EQ(session.fontStore().line('I'),
            "G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G1 X10 Y10|G0 Z4|G0 X12 Y0 Z4|");

  // The writer: the text "I" with the saved font as its default font.
  std::istringstream in("I");
  std::ostringstream out, err;
  EXPECT_EQ(writer::runBatch({"--batch", "-"}, home, files, {in, out, err}), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  // At font size 1 the first character stands at the left edge with glyph Y 0 on canvas row
  // 380; the pen codes replace Z0 by Z1.
  EXPECT_TRUE(files.trashed().empty());
  EXPECT_EQ(files.file(home / "G-c/1.nc"),
            "G0  X2 Y380 Z4 \r\n"
            "G1  Z1 \r\n"
            "G1  X2 Y390 \r\n"
            "G1  X10 Y390 \r\n"
            "G0  Z4 \r\n"
            "G0  X12 Y380 Z4 \r\n");
}

// The G-code penscribe --batch writes for text with this font as its default font.
std::string writerOutput(const std::string& font, const std::string& text) {
  const std::filesystem::path home = "/home/user/penscribe";
  testing_support::MemoryFileSystem files;
  layOutProgramFolder(files, home);
  files.addFile(home / "Fonts/1.shom", font);
  std::istringstream in(text);
  std::ostringstream out, err;
  EXPECT_EQ(writer::runBatch({"--batch", "-"}, home, files, {in, out, err}), 0) << err.str();
  EXPECT_TRUE(files.trashed().empty());
  return files.file(home / "G-c/1.nc").value_or("<none>");
}

// A glyph drawn in the editor ends with the same trailing travel as imported glyphs, so the
// writer leaves the same gaps around it: drawn as 'J' with the strokes of the imported 'I',
// "AJA" gives the G-code of "AIA".
TEST(DrawnGlyphToGcodeTest, ADrawnGlyphIsSpacedLikeAnImportedOne) {
  testing_support::MemoryFileSystem files;
  std::vector<std::string> lines(256);
  lines[0] = "Test font";
  lines['A'] = "G0 X1 Y0 Z4|G1 Z0|G1 X5 Y10|G1 X9 Y0|G0 Z4|G0 X10 Y0 Z4|";
  lines['I'] = "G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G0 Z4|G0 X4 Y0 Z4|";
  const core::GlyphTable imported(lines);
  const std::filesystem::path fontPath = "/fonts/font.shom";
  files.addFile(fontPath, imported.text());

  EditorBench editor(files);
  EditorSession& session = editor.session;
  ASSERT_TRUE(session.openFont(fontPath.string()));
  session.chooseCharacter('J');
  session.overwrite();
  StrokeCapture& capture = session.field().capture();
  capture.move(20, 200, 0);
  capture.press(MouseButton::Left, 20, 200, kLeftButton);
  for (int y = 190; y >= 100; y -= 10) capture.move(20, y, kLeftButton);
  capture.release(20, 100, 0);
  session.confirm();
  ASSERT_TRUE(session.save());
  const std::string font = *files.file(fontPath);
  EXPECT_EQ(core::GlyphTable::fromBytes(font).line('J'), lines['I']);

  const std::string withImported = writerOutput(font, "AIA");
  EXPECT_EQ(writerOutput(font, "AJA"), withImported);
  // The gaps: 'I' stands at 10 with its ink at 12, the next 'A' at 14 with its ink at 15.
  EXPECT_NE(withImported.find("G0  X12 Y380 Z4 \r\n"), std::string::npos) << withImported;
  EXPECT_NE(withImported.find("G0  X15 Y380 Z4 \r\n"), std::string::npos) << withImported;
}

// Points edited on the field in the points tool (a point dragged with the grid's snapping, a
// point inserted with Ctrl on a segment, the advance typed), saved and written by the writer.
TEST(DrawnGlyphToGcodeTest, AnEditedGlyphIsWrittenAsEdited) {
  testing_support::MemoryFileSystem files;
  std::vector<std::string> lines(256);
  lines[0] = "Test font";
  lines['I'] = "G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G0 Z4|G0 X4 Y0 Z4|";
  const std::filesystem::path fontPath = "/fonts/font.shom";
  files.addFile(fontPath, core::GlyphTable(lines).text());

  EditorBench editor(files);
  EditorSession& session = editor.session;
  ASSERT_TRUE(session.openFont(fontPath.string()));
  session.chooseCharacter('I');
  session.setTool(FieldTool::Points);
  session.setGrid(0.5, true);
  // The top point (2, 10), at pixel (20, 100), dragged to (5, 8).
  session.fieldPress(MouseButton::Left, 21, 101, kLeftButton);
  session.fieldMove(40, 110, kLeftButton);
  session.fieldMove(51, 121, kLeftButton);
  session.fieldRelease(51, 121, 0);
  // A point in the middle of the stroke, pulled to the left.
  session.fieldPress(MouseButton::Left, 35, 160, kLeftButton | kControlKey);
  session.fieldMove(10, 160, kLeftButton | kControlKey);
  session.fieldRelease(10, 160, 0);
  session.advanceTyped("7");
  ASSERT_TRUE(session.save());
  EXPECT_EQ(core::GlyphTable::fromBytes(*files.file(fontPath)).line('I'),
            "G0 X2 Y0 Z4|G1 Z0|G1 X1 Y4|G1 X5 Y8|G0 Z4|G0 X7 Y0 Z4|");

  // The writer draws the edited strokes and starts the next 'I' at the typed advance.
  const std::string written = writerOutput(*files.file(fontPath), "II");
  EXPECT_EQ(written,
            "G0  X2 Y380 Z4 \r\n"
            "G1  Z1 \r\n"
            "G1  X1 Y384 \r\n"
            "G1  X5 Y388 \r\n"
            "G0  Z4 \r\n"
            "G0  X7 Y380 Z4 \r\n"
            "G0  X9 Y380 Z4 \r\n"
            "G1  Z1 \r\n"
            "G1  X8 Y384 \r\n"
            "G1  X12 Y388 \r\n"
            "G0  Z4 \r\n"
            "G0  X14 Y380 Z4 \r\n");
}

}  // namespace
}  // namespace editor
