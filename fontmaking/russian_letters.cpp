#include "fontmaking/russian_letters.h"

#include <algorithm>

namespace fontmaking {

namespace {

using namespace cp1251code;

// The letter with two dots centred above it, one and a half dot heights clear of its top and
// two fifths of its width apart.
std::optional<StrokeGlyph> withDiaeresis(const GlyphSet& set, int letterCode) {
  const std::optional<StrokeGlyph>& letter = set.at(letterCode);
  const std::optional<StrokeGlyph>& period = set.at(kPeriod);
  if (!letter || !period) return std::nullopt;
  const std::optional<InkBounds> box = inkBounds(*letter);
  const std::optional<InkBounds> dot = inkBounds(*period);
  if (!box || !dot) return std::nullopt;
  const double dotHeight = dot->top - dot->bottom;
  const double dy = box->top + 1.5 * dotHeight - dot->bottom;
  const double centre = (box->left + box->right) / 2;
  const double spread = 0.4 * (box->right - box->left);
  const double dotCentre = (dot->left + dot->right) / 2;
  StrokeGlyph result = *letter;
  for (const double x : {centre - spread / 2, centre + spread / 2}) {
    result = overlaid(result, moved(*period, x - dotCentre, dy));
  }
  return result;
}

// И with the strokes that й adds to и, raised by the difference of their heights.
std::optional<StrokeGlyph> withBreve(const GlyphSet& set) {
  const std::optional<StrokeGlyph>& capital = set.at(kCapitalI);
  const std::optional<StrokeGlyph>& small = set.at(kSmallI);
  const std::optional<StrokeGlyph>& smallShort = set.at(kSmallShortI);
  if (!capital || !small || !smallShort) return std::nullopt;
  StrokeGlyph breve;
  for (const Stroke& stroke : smallShort->strokes) {
    if (std::find(small->strokes.begin(), small->strokes.end(), stroke) == small->strokes.end()) {
      breve.strokes.push_back(stroke);
    }
  }
  const std::optional<InkBounds> capitalBox = inkBounds(*capital);
  const std::optional<InkBounds> smallBox = inkBounds(*small);
  if (breve.strokes.empty() || !capitalBox || !smallBox) return std::nullopt;
  return overlaid(*capital, moved(breve, 0, capitalBox->top - smallBox->top));
}

// Э scaled as с relates to С: the ratios of their ink widths and heights.
std::optional<StrokeGlyph> smallE(const GlyphSet& set) {
  const std::optional<StrokeGlyph>& capital = set.at(kCapitalE);
  const std::optional<StrokeGlyph>& capitalEs = set.at(kCapitalEs);
  const std::optional<StrokeGlyph>& smallEs = set.at(kSmallEs);
  if (!capital || !capitalEs || !smallEs) return std::nullopt;
  const std::optional<InkBounds> big = inkBounds(*capitalEs);
  const std::optional<InkBounds> little = inkBounds(*smallEs);
  if (!big || !little || big->right <= big->left || big->top <= big->bottom) return std::nullopt;
  return scaled(*capital, (little->right - little->left) / (big->right - big->left),
                (little->top - little->bottom) / (big->top - big->bottom));
}

}  // namespace

std::vector<int> composeRussianLetters(GlyphSet& set) {
  const std::pair<int, std::optional<StrokeGlyph>> candidates[] = {
      {kCapitalIo, withDiaeresis(set, kCapitalIe)},
      {kSmallIo, withDiaeresis(set, kSmallIe)},
      {kCapitalShortI, withBreve(set)},
      {kSmallE, smallE(set)},
  };
  std::vector<int> composed;
  for (const auto& [code, glyph] : candidates) {
    if (glyph && set.place(code, *glyph)) composed.push_back(code);
  }
  return composed;
}

}  // namespace fontmaking
