/*
 * Runs a table of closing states through closingLoss and looks for telling fragments of the
 * English half, leaving the wording around them free. A case without fragments demands an empty
 * text.
 */
#include "writer/engine/closing_loss.h"

#include <gtest/gtest.h>

namespace writer {
namespace {

using Place = core::TrashOutcome::Place;

TEST(ClosingLoss, AsksOnlyWhenSomethingWouldBeLostAndSaysWhat) {
  struct Case {
    const char* name;
    ClosingState state;
    std::vector<std::string> said;  // empty: no question
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"a queued file alone, its run ended", {0, false, "dat/a.txt", {Place::Trash, {}, {}}}, {}},
      {"one line", {1, false, {}, {}}, {"1 G-code line is not in a file yet", "Save the G-code"}},
      {"lines", {12, false, {}, {}}, {"12 G-code lines are not in a file yet"}},
      {"a typed text paused half-way", {0, true, {}, {}}, {"has not reached the end"}},
      {"a queued text in the trash",
       {4, true, "dat/a.txt", {Place::Trash, {}, {}}},
       {"4 G-code lines", "not reached the end", "Its file dat/a.txt is in the trash"}},
      {"a queued text kept beside",
       {0, true, "dat/a.txt", {Place::Beside, "dat/a.txt.backup", "no trash"}},
       {"Its file dat/a.txt is kept as dat/a.txt.backup"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = closingLoss(c.state);
    // The ended run has its file in the trash yet expects no text, so it must skip the trash check
    // below, which would fail for it.
    if (c.said.empty()) {
      EXPECT_EQ(text, "");
      continue;
    }
    for (const std::string& part : c.said) EXPECT_NE(text.find(part), std::string::npos) << text;
    // Checks both directions: the trash is named exactly when the file went there. The case kept
    // beside carries "no trash" in its outcome, so this also shows that those words stay out of
    // the question.
    EXPECT_EQ(text.find("trash") != std::string::npos,
              c.state.queuedFileWent.place == Place::Trash);
  }
}

}  // namespace
}  // namespace writer
