/*
 * Checks the decision for single texts, then the field over sequences of changes, silent sets and
 * reads. The steps of a field test build on each other, since each starts from the text and last
 * good text that the step before left.
 */
#include "core/real_entry.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(AcceptRealEntry, DecidesEveryTypedText) {
  using D = EntryDecision;
  const struct {
    const char* text;
    D decision;
  } cases[] = {
      {"20", D::Accept},
      {"-1.5", D::Accept},
      {".5", D::Accept},
      {"1.", D::Accept},
      {"4e2", D::Accept},
      {"4E-2", D::Accept},
      {"300 ", D::Accept},
      {"2 e - 3", D::Accept},
      {"+7", D::Accept},
      {"-", D::Hold},
      {".", D::Hold},
      {"1e", D::Hold},
      {"2e-", D::Hold},
      {"", D::Hold},
      {"20a", D::Revert},
      {"a", D::Revert},
      {"1.2.3", D::Revert},
      {"1e5e", D::Revert},
      {" 5", D::Revert},
      {"--1", D::Revert},
      // Not a finite number: refused like any other unusable text.
      {"1e400", D::Revert},
      {"-1e309", D::Revert},
      {"inf", D::Revert},
      {"nan", D::Revert},
      {"1e308", D::Accept},
      {"1e-400", D::Accept},
  };
  for (const auto& c : cases) EXPECT_EQ(acceptRealEntry(c.text), c.decision) << c.text;
}

TEST(RealEntryField, AcceptsHoldsAndReverts) {
  RealEntryField field("20");
  EXPECT_EQ(field.change("25", 2), 25.0);
  EXPECT_EQ(field.lastGoodText(), "25");

  EXPECT_EQ(field.change("25x", 3), std::nullopt);  // a letter: back to the last good text
  EXPECT_EQ(field.text(), "25");
  EXPECT_EQ(field.caret(), 2u);

  EXPECT_EQ(field.change("25e", 3), std::nullopt);  // unfinished: kept as typed, no value
  EXPECT_EQ(field.text(), "25e");
  // Reading a held text leaves it alone and gives nothing, rather than falling back to 25.
  EXPECT_EQ(field.read(), std::nullopt);

  EXPECT_EQ(field.change("", 0), std::nullopt);  // emptied: becomes "0"
  EXPECT_EQ(field.text(), "0");
  EXPECT_EQ(field.lastGoodText(), "0");
}

TEST(RealEntryField, RefusesANumberBeyondTheRangeOfAReal) {
  RealEntryField field("40");
  EXPECT_EQ(field.change("400", 3), 400.0);
  // Well formed but not finite, so the field returns to "400" with the caret kept for it, 3, and
  // not the 2 passed here.
  EXPECT_EQ(field.change("4e400", 2), std::nullopt);
  EXPECT_EQ(field.text(), "400");
  EXPECT_EQ(field.caret(), 3u);
  field.setSilently("1e999");  // an older settings file that stored it
  EXPECT_EQ(field.read(), 400.0);
}

TEST(RealEntryField, ReadingCorrectsASilentlySetText) {
  RealEntryField field("400");
  field.setSilently("abc");  // loaded from a damaged settings file
  // text() shows what was set; the correction waits for read().
  EXPECT_EQ(field.text(), "abc");
  EXPECT_EQ(field.read(), 400.0);
  EXPECT_EQ(field.text(), "400");

  field.setSilently("");
  // An empty text does not fall back to 400: it turns into "0", and read() returns that 0, where
  // change() delivers nothing.
  EXPECT_EQ(field.read(), 0.0);
  EXPECT_EQ(field.text(), "0");

  field.setSilently("4e2");
  EXPECT_EQ(field.read(), 400.0);
}

}  // namespace
}  // namespace core
