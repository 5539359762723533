#include "fontmaking/stroke_order.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/number_text.h"

namespace fontmaking {

namespace {

// A coordinate word: the letter and number text that reads back as the same text.
std::optional<double> coordinate(std::string_view word, char letter) {
  if (word.size() < 2 || word.front() != letter) return std::nullopt;
  const std::string_view digits = word.substr(1);
  const double value = core::parseReal(digits);
  if (core::formatReal(value) != digits) return std::nullopt;
  return value;
}

// The point of "G0 X%1 Y%2 Z4" (travel) or "G1 X%1 Y%2" (draw).
std::optional<Point> commandPoint(std::string_view command, bool travel) {
  const std::string_view head = travel ? "G0 " : "G1 ";
  const std::string_view tail = travel ? " Z4" : "";
  if (!command.starts_with(head) || !command.ends_with(tail)) return std::nullopt;
  command.remove_prefix(head.size());
  command.remove_suffix(tail.size());
  const std::size_t space = command.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const auto x = coordinate(command.substr(0, space), 'X');
  const auto y = coordinate(command.substr(space + 1), 'Y');
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}

// Shorter by less than this counts as no gain, so that rounding never makes a change.
constexpr double kGain = 1e-9;

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One stroke of a route and the way it is drawn.
struct Step {
  std::size_t stroke = 0;
  bool reversed = false;
};
using Route = std::vector<Step>;

// Finds the route through a set of strokes, from a start point to an end point, with the least
// pen-up travel: every order and direction for a few strokes, local search for more, and for a
// glyph of very many strokes (a hand-made font may hold anything) the nearest stroke first.
class RoutePlanner {
 public:
  RoutePlanner(const std::vector<Stroke>& strokes, Point start, Point end)
      : count_(strokes.size()), ends_(2 * strokes.size()), direct_(distance(start, end)) {
    for (const Stroke& stroke : strokes) {
      entries_.insert(entries_.end(), {stroke.front(), stroke.back()});
      leaves_.insert(leaves_.end(), {stroke.back(), stroke.front()});
    }
    for (std::size_t e = 0; e < ends_; ++e) {
      fromStart_.push_back(distance(start, entries_[e]));
      toEnd_.push_back(distance(leaves_[e], end));
    }
    // The searches take the legs between strokes again and again: measured once.
    if (count_ > kLocalSearchLimit) return;
    for (std::size_t e = 0; e < ends_; ++e) {
      for (std::size_t next = 0; next < ends_; ++next) {
        between_.push_back(distance(leaves_[e], entries_[next]));
      }
    }
  }

  Route plan() const {
    if (count_ <= kExactLimit) return exactRoute();
    const bool search = count_ <= kLocalSearchLimit;
    Route best = search ? improved(givenRoute()) : givenRoute();
    Route nearest = search ? improved(nearestRoute()) : nearestRoute();
    if (cost(nearest) < cost(best)) best = std::move(nearest);
    return best;
  }

 private:
  // 2^12 subsets of 24 ends: a hundred thousand states at most.
  static constexpr std::size_t kExactLimit = 12;
  // A round of the local search tries about 7 n^2 routes of n strokes each.
  static constexpr std::size_t kLocalSearchLimit = 64;

  // The end at which a step enters its stroke: 2 * stroke, plus one when it is reversed.
  static std::size_t end(Step step) { return 2 * step.stroke + (step.reversed ? 1 : 0); }
  static Step step(std::size_t end) { return Step{end / 2, end % 2 == 1}; }
  double leg(std::size_t from, std::size_t to) const {
    return between_.empty() ? distance(leaves_[from], entries_[to]) : between_[from * ends_ + to];
  }

  double cost(const Route& route) const {
    if (route.empty()) return direct_;
    double total = fromStart_[end(route.front())] + toEnd_[end(route.back())];
    for (std::size_t i = 1; i < route.size(); ++i) total += leg(end(route[i - 1]), end(route[i]));
    return total;
  }

  // Dynamic programming over the subsets of strokes drawn and the end entered last.
  Route exactRoute() const {
    const std::size_t subsets = std::size_t{1} << count_;
    constexpr double kUnreached = std::numeric_limits<double>::infinity();
    std::vector<double> best(subsets * ends_, kUnreached);
    std::vector<std::size_t> before(subsets * ends_, ends_);
    for (std::size_t e = 0; e < ends_; ++e) {
      best[(std::size_t{1} << (e / 2)) * ends_ + e] = fromStart_[e];
    }
    for (std::size_t subset = 1; subset < subsets; ++subset) {
      for (std::size_t e = 0; e < ends_; ++e) {
        const double here = best[subset * ends_ + e];
        if (here == kUnreached) continue;
        for (std::size_t next = 0; next < ends_; ++next) {
          const std::size_t bit = std::size_t{1} << (next / 2);
          if ((subset & bit) != 0) continue;
          const std::size_t state = (subset | bit) * ends_ + next;
          const double reached = here + leg(e, next);
          if (reached < best[state]) {
            best[state] = reached;
            before[state] = e;
          }
        }
      }
    }
    const std::size_t all = subsets - 1;
    std::size_t last = 0;
    double shortest = kUnreached;
    for (std::size_t e = 0; e < ends_; ++e) {
      const double total = best[all * ends_ + e] + toEnd_[e];
      if (total < shortest) {
        shortest = total;
        last = e;
      }
    }
    Route route;
    for (std::size_t subset = all; subset != 0;) {
      route.push_back(step(last));
      const std::size_t previous = before[subset * ends_ + last];
      subset &= ~(std::size_t{1} << (last / 2));
      last = previous;
    }
    std::reverse(route.begin(), route.end());
    return route;
  }

  Route givenRoute() const {
    Route route;
    for (std::size_t i = 0; i < count_; ++i) route.push_back({i, false});
    return route;
  }

  // Each time the nearest end of a stroke not yet drawn.
  Route nearestRoute() const {
    Route route;
    std::vector<bool> drawn(count_, false);
    while (route.size() < count_) {
      std::size_t nearest = 0;
      double shortest = std::numeric_limits<double>::infinity();
      for (std::size_t e = 0; e < ends_; ++e) {
        if (drawn[e / 2]) continue;
        const double d = route.empty() ? fromStart_[e] : leg(end(route.back()), e);
        if (d < shortest) {
          shortest = d;
          nearest = e;
        }
      }
      drawn[nearest / 2] = true;
      route.push_back(step(nearest));
    }
    return route;
  }

  // 2-opt (a run of strokes taken backwards) and or-opt (a run of up to three strokes moved,
  // either way round) until neither shortens the route.
  Route improved(Route route) const {
    double current = cost(route);
    const auto tryRoute = [&](Route candidate) {
      const double c = cost(candidate);
      if (c >= current - kGain) return false;
      current = c;
      route = std::move(candidate);
      return true;
    };
    for (bool changed = true; changed;) {
      changed = false;
      const std::size_t n = route.size();
      for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i; j < n; ++j) {
          changed |= tryRoute(reversedRun(route, i, j + 1));
        }
      }
      for (std::size_t length = 1; length <= 3 && length < n; ++length) {
        for (std::size_t from = 0; from + length <= n; ++from) {
          for (std::size_t to = 0; to + length <= n; ++to) {
            if (to == from) continue;
            for (const bool flip : {false, true}) {
              changed |= tryRoute(movedRun(route, from, length, to, flip));
            }
          }
        }
      }
    }
    return route;
  }

  static Route reversedRun(Route route, std::size_t begin, std::size_t end) {
    std::reverse(route.begin() + static_cast<std::ptrdiff_t>(begin),
                 route.begin() + static_cast<std::ptrdiff_t>(end));
    for (std::size_t i = begin; i < end; ++i) route[i].reversed = !route[i].reversed;
    return route;
  }

  static Route movedRun(const Route& route, std::size_t from, std::size_t length, std::size_t to,
                        bool flip) {
    const auto first = route.begin() + static_cast<std::ptrdiff_t>(from);
    Route run(first, first + static_cast<std::ptrdiff_t>(length));
    if (flip) run = reversedRun(run, 0, run.size());
    Route rest(route.begin(), first);
    rest.insert(rest.end(), first + static_cast<std::ptrdiff_t>(length), route.end());
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(to), run.begin(), run.end());
    return rest;
  }

  std::size_t count_;
  std::size_t ends_;
  double direct_;
  std::vector<Point> entries_;  // where the pen comes into each end: 2 * stroke (+1 reversed)
  std::vector<Point> leaves_;   // and where it then leaves the stroke
  std::vector<double> fromStart_;
  std::vector<double> toEnd_;
  std::vector<double> between_;  // from the leaving end of one to the entered end of the next
};

// Adds a stroke to those drawn, joined to the last one when it begins where that one ends. A
// dot stays a stroke of its own: the pen still touches down there.
void appendStroke(std::vector<Stroke>& drawn, Stroke stroke) {
  const bool joins = !drawn.empty() && drawn.back().size() > 1 && stroke.size() > 1 &&
                     drawn.back().back() == stroke.front();
  if (joins) {
    drawn.back().insert(drawn.back().end(), stroke.begin() + 1, stroke.end());
  } else {
    drawn.push_back(std::move(stroke));
  }
}

// The glyph rearranged once; nothing when that gains no travel and saves no lift.
std::optional<PenGlyph> rearranged(const PenGlyph& glyph) {
  if (glyph.strokes.empty()) return std::nullopt;
  // Without an exit the last stroke ends the glyph where it is; the others lead to its start.
  std::vector<Stroke> free = glyph.strokes;
  std::optional<Stroke> last;
  if (!glyph.exit) {
    last = std::move(free.back());
    free.pop_back();
  }
  const Point end = glyph.exit ? *glyph.exit : last->front();
  PenGlyph result{{}, glyph.exit};
  for (const Step& step : RoutePlanner(free, Point{}, end).plan()) {
    Stroke stroke = free[step.stroke];
    if (step.reversed) std::reverse(stroke.begin(), stroke.end());
    appendStroke(result.strokes, std::move(stroke));
  }
  if (last) appendStroke(result.strokes, std::move(*last));
  const PenTravel before = penTravel(glyph);
  const PenTravel after = penTravel(result);
  const bool shorter = after.travel < before.travel - kGain;
  const bool fewerLifts = after.travel <= before.travel + kGain && after.lifts < before.lifts;
  if (!shorter && !fewerLifts) return std::nullopt;
  return result;
}

}  // namespace

std::optional<PenGlyph> parsePenGlyph(std::string_view line) {
  if (line.empty() || line.back() != '|') return std::nullopt;
  PenGlyph glyph;
  std::optional<Point> travel;  // a travel not yet followed by the lowered pen
  bool penDown = false;
  for (std::size_t begin = 0; begin < line.size();) {
    const std::size_t bar = line.find('|', begin);
    const std::string_view command = line.substr(begin, bar - begin);
    begin = bar + 1;
    if (penDown) {
      if (command == "G0 Z4") {
        penDown = false;
      } else if (const auto point = commandPoint(command, false)) {
        glyph.strokes.back().push_back(*point);
      } else {
        return std::nullopt;
      }
    } else if (travel) {
      if (command != "G1 Z0") return std::nullopt;
      glyph.strokes.push_back({*travel});
      travel.reset();
      penDown = true;
    } else {
      travel = commandPoint(command, true);
      if (!travel) return std::nullopt;
    }
  }
  if (penDown) return std::nullopt;
  glyph.exit = travel;
  return glyph;
}

std::string penGlyphCode(const PenGlyph& glyph) {
  std::string code;
  const auto point = [&](const char* head, Point p, const char* tail) {
    code += head;
    core::appendReal(code, p.x);
    code += " Y";
    core::appendReal(code, p.y);
    code += tail;
  };
  for (const Stroke& stroke : glyph.strokes) {
    point("G0 X", stroke.front(), " Z4|G1 Z0|");
    for (std::size_t i = 1; i < stroke.size(); ++i) point("G1 X", stroke[i], "|");
    code += "G0 Z4|";
  }
  if (glyph.exit) point("G0 X", *glyph.exit, " Z4|");
  return code;
}

PenTravel penTravel(const PenGlyph& glyph) {
  PenTravel result;
  Point at;
  for (const Stroke& stroke : glyph.strokes) {
    result.travel += distance(at, stroke.front());
    at = stroke.back();
    ++result.lifts;
  }
  if (glyph.exit) result.travel += distance(at, *glyph.exit);
  return result;
}

std::string optimizedGlyphLine(std::string_view line) {
  std::optional<PenGlyph> glyph = parsePenGlyph(line);
  if (!glyph) return std::string(line);
  bool changed = false;
  // Rearranging again may find more once strokes are joined; it stops when nothing is gained.
  while (std::optional<PenGlyph> next = rearranged(*glyph)) {
    glyph = std::move(next);
    changed = true;
  }
  return changed ? penGlyphCode(*glyph) : std::string(line);
}

core::GlyphTable optimizedFont(const core::GlyphTable& font, FontPenTravel* travel) {
  std::vector<std::string> lines;
  lines.reserve(font.lineCount());
  for (const std::string& line : font.lines()) {
    std::string optimized = optimizedGlyphLine(line);
    if (travel) {
      if (const auto before = parsePenGlyph(line)) {
        const PenTravel b = penTravel(*before);
        const PenTravel a = penTravel(*parsePenGlyph(optimized));
        travel->before.travel += b.travel;
        travel->before.lifts += b.lifts;
        travel->after.travel += a.travel;
        travel->after.lifts += a.lifts;
      }
    }
    lines.push_back(std::move(optimized));
  }
  return core::GlyphTable(std::move(lines));
}

}  // namespace fontmaking
