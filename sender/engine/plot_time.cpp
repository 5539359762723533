/*
 * Estimates how long G-code takes to plot and how far the pen moves on and above the paper. Each
 * line is split into words, PlotClock turns these into moves and dwells, and PenFollower tells it
 * whether a move draws. Units, distance mode, feed rate, position and pen state carry over from
 * line to line, so lines must be run once each and in program order. The functions at the end run
 * a prepared program or raw bytes through this chain and format the totals.
 */
#include "sender/engine/plot_time.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "sender/engine/progress_text.h"

namespace sender {

namespace {

constexpr double kMillimetresPerInch = 25.4;

struct Word {
  char letter;
  double value;
};

// The next word of a line from at on, skipping blanks and comments; false at the end.
bool nextWord(std::string_view line, std::size_t& at, Word& word) {
  while (at < line.size()) {
    const char byte = line[at];
    if (byte == ';') return false;
    if (byte == '(') {
      const auto end = line.find(')', at);
      // An unclosed parenthesis hides the rest of the line.
      if (end == std::string_view::npos) return false;
      at = end + 1;
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(byte)) == 0) {
      ++at;
      continue;
    }
    word.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(byte)));
    ++at;
    while (at < line.size() && line[at] == ' ') ++at;
    const char* start = line.data() + at;
    const char* end = line.data() + line.size();
    // std::from_chars does not accept a leading plus sign.
    if (start != end && *start == '+') ++start;
    const auto [after, error] = std::from_chars(start, end, word.value);
    if (error != std::errc()) {
      // A letter without a number counts as 0, and at stays just behind the letter, so "GX10"
      // gives G 0 and then X 10.
      word.value = 0;
    } else {
      at = static_cast<std::size_t>(after - line.data());
    }
    return true;
  }
  return false;
}

}  // namespace

PlotTime& PlotTime::operator+=(const PlotTime& other) {
  drawn += other.drawn;
  travel += other.travel;
  duration += other.duration;
  movesWithoutFeed += other.movesWithoutFeed;
  return *this;
}

void PlotClock::run(std::string_view line, bool drawing) {
  std::optional<double> x, y, z, dwell;
  std::size_t at = 0;
  Word word{};
  while (nextWord(line, at, word)) {
    const double scale = inches_ ? kMillimetresPerInch : 1.0;
    switch (word.letter) {
      case 'G':
        // The comparison is exact, so a code such as G90.1 is not taken for G90.
        if (word.value == 20) inches_ = true;
        if (word.value == 21) inches_ = false;
        if (word.value == 90) relative_ = false;
        if (word.value == 91) relative_ = true;
        if (word.value == 4) dwell = 0.0;
        break;
      case 'F':
        feed_ = word.value * scale;
        break;
      case 'P':
        // P matters only once a G4 has been read on this line; "G4 P0.5" adds 500 ms.
        if (dwell) dwell = word.value;
        break;
      case 'X':
        x = word.value * scale;
        break;
      case 'Y':
        y = word.value * scale;
        break;
      case 'Z':
        z = word.value * scale;
        break;
      default:
        break;
    }
  }
  if (dwell) time_.duration += std::chrono::milliseconds(std::lround(*dwell * 1000));
  // A line without an axis word, such as "G21 F600", changes only the state for later lines.
  if (!x && !y && !z) return;
  const auto target = [&](const std::optional<double>& value, double now) {
    // An axis the line does not name keeps its position; in relative mode the value is added to
    // it.
    return !value ? now : relative_ ? now + *value : *value;
  };
  moveTo(target(x, x_), target(y, y_), target(z, z_), drawing);
}

void PlotClock::moveTo(double x, double y, double z, bool penDown) {
  const double length = std::sqrt((x - x_) * (x - x_) + (y - y_) * (y - y_) + (z - z_) * (z - z_));
  x_ = x;
  y_ = y;
  z_ = z;
  // Moving to the current position adds no time and is not counted as a move without feed.
  if (length == 0) return;
  (penDown ? time_.drawn : time_.travel) += length;
  if (feed_ && *feed_ > 0) {
    // Millimetres over millimetres per minute gives minutes: 10 mm at F600 is 10 / 600 * 60000 =
    // 1000 ms.
    time_.duration += std::chrono::milliseconds(std::llround(length / *feed_ * 60000));
  } else {
    // Also reached with F0, which would otherwise divide by zero.
    ++time_.movesWithoutFeed;
  }
}

// Runs lines one after the other, following the pen: a line that lowers or lifts the pen moves
// it through the air.
class PenFollower {
 public:
  void run(std::string_view text, bool lowers, bool raises) {
    const bool wasDown = penDown_;
    if (lowers) penDown_ = true;
    if (raises) penDown_ = false;
    // The move draws only if the pen was down before the line and still is after it, so both the
    // lowering and the lifting line count as travel.
    clock_.run(text, wasDown && penDown_);
  }
  const PlotTime& time() const { return clock_.time(); }

 private:
  PlotClock clock_;
  bool penDown_ = false;
};

PlotTime estimatePlotTime(const Program& program) {
  PenFollower follower;
  for (const ProgramLine& line : program.lines) {
    follower.run(line.text, line.lowersPen, line.raisesPen);
  }
  return follower.time();
}

std::vector<std::chrono::milliseconds> lineDurations(const Program& program) {
  std::vector<std::chrono::milliseconds> durations;
  durations.reserve(program.lines.size());
  PenFollower follower;
  for (const ProgramLine& line : program.lines) {
    const auto before = follower.time().duration;
    follower.run(line.text, line.lowersPen, line.raisesPen);
    // Lines that take no time still get an entry, so indexes match program.lines. Each move is
    // rounded to whole milliseconds when it is added, so the differences sum exactly to the
    // program's duration.
    durations.push_back(follower.time().duration - before);
  }
  return durations;
}

PlotTime estimatePlotTime(std::string_view bytes, const PenCodeTexts& penCodes) {
  PenFollower follower;
  while (!bytes.empty()) {
    // Without a further line end find_first_of gives npos, which is cut to the rest of the text.
    // CR LF yields an extra empty line, which moves nothing.
    const auto end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    const std::string_view line = bytes.substr(0, end);
    follower.run(line, holdsCode(line, penCodes.penDown), holdsCode(line, penCodes.penUp));
    // The last line may have no line end, and then end + 1 would go past the view, which
    // remove_prefix does not allow.
    bytes.remove_prefix(std::min(bytes.size(), end + 1));
  }
  return follower.time();
}

std::string plotTimeText(const PlotTime& time) {
  std::string text = durationText(time.duration) + " (drawing " +
                     std::to_string(std::llround(time.drawn)) + " mm, travel " +
                     std::to_string(std::llround(time.travel)) + " mm)";
  if (time.movesWithoutFeed > 0) {
    text += "; " + std::to_string(time.movesWithoutFeed) +
            " moves before any feed rate (F): Grbl refuses them with error:22";
  }
  return text;
}

}  // namespace sender
