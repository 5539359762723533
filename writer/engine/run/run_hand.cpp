/*
 * Chooses which table line draws each character of a run, and prepares the hand's variation for
 * it. startRun fixes the seed; beginCharacter then picks a variant with a random stream made from
 * that seed and the character's position, passing over the line last chosen for the same code. The
 * variants and shapes are derived from the loaded font and rebuilt when its generation changes.
 */
#include "writer/engine/run/run_hand.h"

#include <algorithm>

#include "hand/random_stream.h"

namespace writer {
namespace {

constexpr std::uint64_t kVariantKind = 3;  // the streams of the variant choice

}  // namespace

RunHand::RunHand(const HandSettings& settings, FontLoader& font,
                 std::function<std::uint64_t()> freshSeed)
    : settings_(settings),
      font_(font),
      freshSeed_(std::move(freshSeed)),
      lastLine_(hand::kCodesPerVariant, -1) {}

void RunHand::settingsChanged() { hand_.setAmounts(settings_.choice().amounts); }

// An override goes before the chosen seed, and that before a fresh one. The last lines are
// forgotten so that the run before cannot influence the first choices of this one.
std::uint64_t RunHand::startRun() {
  const HandChoice& choice = settings_.choice();
  const std::uint64_t seed = overridden_ ? *overridden_ : choice.seed ? *choice.seed : freshSeed_();
  hand_.startRun(seed);
  std::fill(lastLine_.begin(), lastLine_.end(), -1);
  return seed;
}

const hand::GlyphVariants& RunHand::variants() {
  if (!variants_ || fontGeneration_ != font_.generation()) {
    fontGeneration_ = font_.generation();
    variants_ = std::make_unique<hand::GlyphVariants>(font_.table());
    shapes_.assign(font_.table().lineCount(), std::nullopt);
    std::fill(lastLine_.begin(), lastLine_.end(), -1);
    if (onDamagedVariants && !variants_->damaged().empty()) onDamagedVariants(variants_->damaged());
  }
  return *variants_;
}

// Needs variants() called first, which sizes shapes_ for the current table.
const hand::GlyphShape& RunHand::shape(int line) {
  auto& shape = shapes_[static_cast<std::size_t>(line)];
  if (!shape) shape = hand::shapeOf(font_.parsedLine(line));
  return *shape;
}

int RunHand::beginCharacter(int code, std::int64_t position) {
  const HandChoice& choice = settings_.choice();
  if (!choice.changesDrawing()) return code;
  int line = code;
  std::shared_ptr<const hand::BlendPoints> partner;
  if (choice.variants) {
    const std::span<const int> lines = variants().linesOf(code);
    if (lines.size() > 1) {
      hand::RandomStream random(hand_.seed(), kVariantKind, static_cast<std::uint64_t>(position));
      int& last = lastLine_[static_cast<std::size_t>(code)];
      const auto previous = std::find(lines.begin(), lines.end(), last);
      // One of the others: the previous one is skipped over.
      const std::size_t others = lines.size() - (previous != lines.end() ? 1 : 0);
      // With three lines and the previous one at index 1, the draw is 0 or 1, and 1 is raised to
      // 2; with no previous line all three can come.
      auto pick = static_cast<std::size_t>(random.below(others));
      if (previous != lines.end() && pick >= static_cast<std::size_t>(previous - lines.begin())) {
        ++pick;
      }
      line = lines[pick];
      last = line;
      if (hand_.amounts().amount(hand::Aspect::Blend) > 0) {
        // Another variant of the same structure, to draw part-way to.
        const auto alike = [&](int other) {
          return other != line && shape(other).structure == shape(line).structure;
        };
        const auto count =
            static_cast<std::uint64_t>(std::count_if(lines.begin(), lines.end(), alike));
        if (count > 0) {
          std::uint64_t chosen = random.below(count);
          for (const int other : lines) {
            // alike is tested first, so chosen counts down over matching lines only: a value of 1
            // takes the second of them.
            if (alike(other) && chosen-- == 0) {
              partner = shape(other).points;
              break;
            }
          }
        }
      }
    }
  }
  if (hand_.varies()) hand_.startGlyph(static_cast<std::uint64_t>(position), std::move(partner));
  return line;
}

}  // namespace writer
