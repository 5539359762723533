// What a controller sends, against the sender: the answer reader cuts the same lines however the
// bytes arrive, no line holds a line end, every line is classified and every status report read
// without fault, and the sender, streaming a job while the answers come, never has more than the
// controller's receive buffer in flight.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/virtual_clock.h"
#include "fuzz/fuzz_support.h"
#include "sender/engine/grbl_sender.h"

namespace {

struct Quiet : sender::SenderListener {
  void writeToController(std::string_view /*bytes*/) override {}
  void jobEnded(sender::JobOutcome /*outcome*/, const std::string& /*why*/) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto chunks = fuzz::pieces(fuzz::asText(data, size), 64);

  std::string whole;
  std::vector<std::string> chunked;
  sender::AnswerReader reader;
  for (const auto chunk : chunks) {
    whole += chunk;
    for (auto& line : reader.feed(chunk)) chunked.push_back(std::move(line));
  }
  fuzz::check(sender::AnswerReader().feed(whole) == chunked, "lines do not depend on the pieces");
  std::vector<double> offset;
  for (const auto& line : chunked) {
    fuzz::check(!line.empty() && line.find_first_of("\r\n") == std::string::npos,
                "a line is not empty and holds no line end", line);
    const auto answer = sender::classifyAnswer(line);
    const auto status = sender::parseStatus(line, offset);
    fuzz::check(!status || answer.kind == sender::Answer::Kind::Status,
                "a status report is classified as one", line);
  }

  core::VirtualClock clock;
  Quiet quiet;
  sender::GrblSender grbl(clock, quiet);
  grbl.setPenUpCode("Z4");
  grbl.portOpened();
  std::string program;
  for (int i = 0; i < 200; ++i)
    program += "G1 X" + std::to_string(i) + " Y" + std::to_string(i) + "\n";
  std::string error;
  auto prepared = sender::prepareProgram("f.nc", program, {"Z4", "Z1"}, {}, error);
  std::string why;
  grbl.start({*prepared}, sender::GrblSender::Mode::Plot, false, why);
  for (const auto chunk : chunks) {
    grbl.receive(chunk);
    fuzz::check(grbl.bytesInFlight() <= 127, "never more than the receive buffer in flight");
    clock.advanceBy(std::chrono::milliseconds(100));
  }
  return 0;
}
