/*
 * Cuts the controller's bytes into lines, sorts each line into a kind and reads the state,
 * positions and feed out of status reports. AnswerReader keeps the unfinished line between calls,
 * while classifyAnswer() and parseStatus() hold no state. The last work offset lives in the
 * caller's vector, so reports must be parsed in the order they came and with the same vector.
 */
#include "sender/engine/controller_answer.h"

#include <charconv>
#include <cmath>

namespace sender {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The whole of text as a number; nothing when anything else is in it.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops at the first character that does not fit, so "1x" parses as 1 and is refused
  // only by the check of end.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return number;
}

// Gives at least one piece, an empty one for empty text, so callers may take front() without a
// check.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  while (true) {
    const auto at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

std::optional<std::vector<double>> numbers(std::string_view text) {
  std::vector<double> values;
  for (const auto piece : split(text, ',')) {
    const auto value = wholeNumber<double>(piece);
    if (!value) return {};
    values.push_back(*value);
  }
  return values;
}

// "Grbl 1.1h ['$' for help]", "GrblHAL 1.1f ['$' or '$HELP' for help]", "Grbl 3.7 [FluidNC ...]".
bool isBanner(std::string_view line) {
  return startsWith(line, "Grbl ") || startsWith(line, "GrblHAL ");
}

}  // namespace

Answer classifyAnswer(std::string_view line) {
  Answer answer;
  answer.line = std::string(line);
  // Fills the answer in while the condition below is being tested, which is why the branch for
  // errors and alarms is empty. "error:" without a number is still an Error, with code 0.
  const auto coded = [&](std::string_view prefix, Answer::Kind kind) {
    if (!startsWith(line, prefix)) return false;
    answer.kind = kind;
    answer.code = wholeNumber<int>(line.substr(prefix.size())).value_or(0);
    return true;
  };
  if (line == "ok") {
    answer.kind = Answer::Kind::Ok;
  } else if (coded("error:", Answer::Kind::Error) || coded("ALARM:", Answer::Kind::Alarm)) {
  } else if (startsWith(line, "<") && line.back() == '>') {
    answer.kind = Answer::Kind::Status;
  } else if (startsWith(line, "[") && line.back() == ']') {
    const auto inside = line.substr(1, line.size() - 2);
    answer.kind = startsWith(inside, "MSG:")  ? Answer::Kind::Message
                  : startsWith(inside, "GC:") ? Answer::Kind::GcodeState
                                              : Answer::Kind::Feedback;
    const auto colon = inside.find(':');
    // "[GC:G0 G54]" gives "G0 G54", but feedback keeps its name, as in "VER:1.1h:", since the kind
    // alone does not tell it.
    answer.text = std::string(answer.kind == Answer::Kind::Feedback || colon == inside.npos
                                  ? inside
                                  : inside.substr(colon + 1));
  } else if (isBanner(line)) {
    answer.kind = Answer::Kind::Banner;
    answer.text = std::string(line.substr(0, line.find(" [")));
  }
  return answer;
}

std::vector<std::string> AnswerReader::feed(std::string_view bytes) {
  std::vector<std::string> lines;
  for (const char byte : bytes) {
    if (byte == '\r' || byte == '\n') {
      // The LF of a CR LF pair finds nothing pending and so adds no second line.
      if (!pending_.empty()) lines.push_back(std::move(pending_));
      // A moved-from string has no specified content, so it is emptied explicitly.
      pending_.clear();
    } else {
      pending_ += byte;
    }
  }
  return lines;
}

std::optional<MachineStatus> parseStatus(std::string_view line, std::vector<double>& workOffset) {
  if (line.size() < 2 || line.front() != '<' || line.back() != '>') return {};
  const auto fields = split(line.substr(1, line.size() - 2), '|');
  MachineStatus status;
  const auto stateParts = split(fields.front(), ':');
  status.state = std::string(stateParts.front());
  if (status.state.empty()) return {};
  if (stateParts.size() > 1) status.subState = wholeNumber<int>(stateParts[1]).value_or(-1);
  std::optional<std::vector<double>> machine;
  std::optional<std::vector<double>> work;
  for (std::size_t index = 1; index < fields.size(); ++index) {
    const auto colon = fields[index].find(':');
    if (colon == std::string_view::npos) continue;
    const auto name = fields[index].substr(0, colon);
    const auto values = numbers(fields[index].substr(colon + 1));
    // One bad number drops the whole field, so a position never lacks an axis in its middle.
    if (!values || values->empty()) continue;
    if (name == "MPos") machine = values;
    if (name == "WPos") work = values;
    if (name == "WCO") workOffset = *values;
    if (name == "FS" || name == "F") status.feed = values->front();
    // The bound comes before the cast, because converting a double that does not fit an int is
    // undefined.
    if (name == "Ov" && std::abs(values->front()) <= 1000) {
      status.feedOverride = static_cast<int>(values->front());
    }
  }
  const auto shifted = [&](const std::vector<double>& position, double sign) {
    std::vector<double> result = position;
    // Without an offset for the same number of axes the other position stays empty rather than
    // wrong.
    if (workOffset.size() != position.size()) return std::vector<double>{};
    for (std::size_t axis = 0; axis < result.size(); ++axis)
      result[axis] += sign * workOffset[axis];
    return result;
  };
  // Done after all fields are read, as WCO may follow MPos in the same report: MPos 10,20,0 with
  // WCO 1,2,0 gives the work position 9,18,0.
  if (machine) {
    status.machinePosition = *machine;
    status.workPosition = shifted(*machine, -1);
  } else if (work) {
    status.workPosition = *work;
    status.machinePosition = shifted(*work, 1);
  }
  return status;
}

}  // namespace sender
