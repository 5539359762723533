#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace hand {

// What the hand changes. Each has an amount from 0 (not at all) to 1 (strongly).
enum class Aspect {
  Size,      // each letter a little larger or smaller
  Slant,     // each letter leaning a little more or less
  Rotation,  // each letter turned a little
  Baseline,  // each letter a little above or below the line
  Spacing,   // a little more or less room before each letter
  Wobble,    // the strokes of a letter wavering slowly
  Line,      // each line starting a little further in, sloping and drifting
  Blend,     // a letter drawn part-way between two of its variants of the same structure
};
inline constexpr std::size_t kAspectCount = 8;

// The amounts of the hand: one strength for all, each aspect following it unless it has an
// amount of its own. Strength 0 and no amount of its own leave an aspect unchanged.
struct HandAmounts {
  double strength = 0;
  std::array<std::optional<double>, kAspectCount> own{};

  double amount(Aspect aspect) const {
    const auto& mine = own[static_cast<std::size_t>(aspect)];
    return mine ? *mine : strength;
  }
  // Some aspect changes the points.
  bool varies() const {
    for (std::size_t i = 0; i < kAspectCount; ++i) {
      if (amount(static_cast<Aspect>(i)) > 0) return true;
    }
    return false;
  }
};

// The most each aspect moves a point, at amount 1, in glyph units (times the font size in the
// writer); an amount scales its bound. Relative to where the writer without the hand puts the
// same letter at the same origin.
namespace bounds {
// Size (up to 6 % larger or smaller), slant (a shear of up to 0.07, about 4 degrees) and
// rotation (up to 0.044 radians, about 2.5 degrees) act about the letter's origin on its base
// line; together they move a point at most this far in X and in Y per unit of amount (what they
// do within kReferenceRadius of the origin: a larger glyph is held to the same bound).
inline constexpr double kSizeFraction = 0.06;
inline constexpr double kSlantShear = 0.07;
inline constexpr double kRotationRadians = 0.044;
inline constexpr double kReferenceRadius = 16;
inline constexpr double kSize = kSizeFraction * kReferenceRadius;         // 0.96
inline constexpr double kSlant = kSlantShear * kReferenceRadius;          // 1.12
inline constexpr double kRotation = kRotationRadians * kReferenceRadius;  // 0.704
// The whole letter up or down (Y), and moved left or right (X; the letters after it stay where
// they are, so the line keeps its length and words wrap as measured).
inline constexpr double kBaseline = 0.5;
inline constexpr double kSpacing = 0.6;
// The wobble, in X and in Y; it changes course about every kWobbleWavelength across the letter.
inline constexpr double kWobble = 0.3;
inline constexpr double kWobbleWavelength = 6;
// Per line: the left edge moves right by up to kLineEdge (X); the base line rises or falls by up
// to kLineRise at the canvas's right edge (a slope) and drifts by up to kLineDrift (Y), changing
// course about every kLineDriftWavelength along the line.
inline constexpr double kLineEdge = 1.5;
inline constexpr double kLineRise = 1.2;
inline constexpr double kLineDrift = 0.4;
inline constexpr double kLineDriftWavelength = 40;
// A blend moves each point at most this share of the way to the same point of the other
// variant.
inline constexpr double kBlendShare = 0.5;
// A letter joined to the one before is carried to the join by its whole correction at the join,
// and by less and less of it up to this far from there.
inline constexpr double kJoinReach = 6;
}  // namespace bounds

// The farthest the hand moves a point up or down at the amounts, in glyph units: size, slant and
// rotation (held together to the sum of their bounds, in Y as in X), baseline, wobble and the
// line's rise and drift.
inline double verticalReach(const HandAmounts& amounts) {
  return amounts.amount(Aspect::Size) * bounds::kSize +
         amounts.amount(Aspect::Slant) * bounds::kSlant +
         amounts.amount(Aspect::Rotation) * bounds::kRotation +
         amounts.amount(Aspect::Baseline) * bounds::kBaseline +
         amounts.amount(Aspect::Wobble) * bounds::kWobble +
         amounts.amount(Aspect::Line) * (bounds::kLineRise + bounds::kLineDrift);
}

}  // namespace hand
