/*
 * Checks the composed letters against hand-made glyphs with small whole coordinates, so that the
 * expected shapes can be worked out by hand. Four tests fill a fresh set from the shared
 * constants, compose once and look at the returned codes or one resulting glyph; the last builds a
 * sparse set in which nothing can be composed. Composing writes into the set it reads, so each
 * test needs its own.
 */
#include "fontmaking/russian_letters.h"

#include <gtest/gtest.h>

namespace fontmaking {
namespace {

using namespace cp1251code;

const StrokeGlyph kPeriodGlyph{{{{4, 3}, {5, 4}, {4, 5}, {3, 4}, {4, 3}}}, 8};
const StrokeGlyph kCapitalIeGlyph{{{{2, 0}, {2, 21}, {18, 21}}, {{2, 0}, {18, 0}}}, 21};
const StrokeGlyph kSmallIeGlyph{{{{3, 7}, {16, 7}, {9, 14}, {3, 7}, {9, 0}, {16, 2}}}, 19};
const StrokeGlyph kCapitalIGlyph{{{{5, 0}, {5, 21}}, {{19, 0}, {19, 21}}, {{19, 21}, {5, 0}}}, 24};
const StrokeGlyph kSmallIGlyph{{{{5, 0}, {5, 14}}, {{16, 0}, {16, 14}}, {{16, 14}, {5, 0}}}, 22};
// Must differ from all of и's strokes, since the breve is found by leaving out the strokes that й
// shares with и.
const Stroke kBreve{{7, 20}, {10, 17}, {13, 20}};
const StrokeGlyph kCapitalEGlyph{
    {{{3, 18}, {10, 21}, {18, 10}, {10, 0}, {3, 3}}, {{8, 11}, {17, 11}}}, 21};
const StrokeGlyph kCapitalEsGlyph{{{{18, 18}, {10, 21}, {3, 10}, {10, 0}, {18, 3}}}, 21};
const StrokeGlyph kSmallEsGlyph{{{{16, 11}, {9, 14}, {3, 7}, {9, 0}, {16, 2}}}, 19};

// Leaves the codes of Ё, ё, Й and э empty, because a letter is composed only into an empty code.
GlyphSet sources() {
  GlyphSet set;
  StrokeGlyph smallShortI = kSmallIGlyph;
  smallShortI.strokes.push_back(kBreve);
  set.place(kPeriod, kPeriodGlyph);
  set.place(kCapitalIe, kCapitalIeGlyph);
  set.place(kSmallIe, kSmallIeGlyph);
  set.place(kCapitalI, kCapitalIGlyph);
  set.place(kSmallI, kSmallIGlyph);
  set.place(kSmallShortI, smallShortI);
  set.place(kCapitalE, kCapitalEGlyph);
  set.place(kCapitalEs, kCapitalEsGlyph);
  set.place(kSmallEs, kSmallEsGlyph);
  return set;
}

TEST(RussianLettersTest, ComposesTheFourMissingLetters) {
  GlyphSet set = sources();
  // The codes come back in the order in which the letters are tried, not in numeric order.
  EXPECT_EQ(composeRussianLetters(set),
            (std::vector<int>{kCapitalIo, kSmallIo, kCapitalShortI, kSmallE}));
}

TEST(RussianLettersTest, IoIsIeWithTwoPeriodsAboveItsTop) {
  GlyphSet set = sources();
  composeRussianLetters(set);
  const std::optional<StrokeGlyph>& io = set.at(kCapitalIo);
  ASSERT_TRUE(io);
  // Two strokes of Е and one for each dot; a failure ends the test before the indexing below.
  ASSERT_EQ(io->strokes.size(), 4u);
  EXPECT_EQ(io->advance, kCapitalIeGlyph.advance);
  EXPECT_EQ(io->strokes[0], kCapitalIeGlyph.strokes[0]);
  EXPECT_EQ(io->strokes[1], kCapitalIeGlyph.strokes[1]);
  // Е spans X 2..18 and reaches 21; the dots of height 2 stand 3 above it, centred 0.4 * 16
  // apart around X 10.
  const double centres[] = {6.8, 13.2};
  for (int i = 0; i < 2; ++i) {
    // Wrapped alone so that the box measures one dot; the dots follow the strokes of Е.
    const StrokeGlyph dot{{io->strokes[2 + i]}, 0};
    const std::optional<InkBounds> box = inkBounds(dot);
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ((box->left + box->right) / 2, centres[i]);
    EXPECT_DOUBLE_EQ(box->bottom, 24);
    EXPECT_DOUBLE_EQ(box->top, 26);
    EXPECT_EQ(dot.strokes[0].size(), kPeriodGlyph.strokes[0].size());
  }
}

// И reaches 21 and и 14, so the breve rises by 7: its points at 20 and 17 land on 27 and 24.
TEST(RussianLettersTest, ShortIIsTheCapitalWithTheRaisedBreve) {
  GlyphSet set = sources();
  composeRussianLetters(set);
  StrokeGlyph expected = kCapitalIGlyph;
  expected.strokes.push_back(Stroke{{7, 27}, {10, 24}, {13, 27}});
  EXPECT_EQ(set.at(kCapitalShortI), expected);
}

TEST(RussianLettersTest, SmallEIsTheCapitalInTheProportionsOfEs) {
  GlyphSet set = sources();
  // Exact comparison works because both sides scale Э by the same quotients.
  composeRussianLetters(set);
  // с is 13 of С's 15 units wide and 14 of its 21 high.
  EXPECT_EQ(set.at(kSmallE), scaled(kCapitalEGlyph, 13.0 / 15, 14.0 / 21));
}

TEST(RussianLettersTest, ExistingLettersStayAndMissingSourcesComposeNothing) {
  GlyphSet set;
  const StrokeGlyph own{{{{0, 0}, {1, 1}}}, 5};
  set.place(kCapitalIo, own);
  set.place(kCapitalIe, kCapitalIeGlyph);  // no period
  set.place(kSmallI, kSmallIGlyph);
  // With no stroke beyond those of и, the breve is empty and Й is not composed.
  set.place(kSmallShortI, kSmallIGlyph);  // й without a breve
  set.place(kCapitalI, kCapitalIGlyph);
  EXPECT_TRUE(composeRussianLetters(set).empty());
  EXPECT_EQ(set.at(kCapitalIo), own);
  EXPECT_FALSE(set.at(kSmallIo));
  EXPECT_FALSE(set.at(kCapitalShortI));
  EXPECT_FALSE(set.at(kSmallE));
}

}  // namespace
}  // namespace fontmaking
