// A loaded text file: the bytes up to the first NUL are decoded (UTF-8 with a byte above 127 or
// a byte-order mark, else taken as Windows-1251), and the walk text has every break as CR LF and
// drops a single final break after a non-empty line. The walker delivers exactly the walk text,
// one character per step, then the end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/cp1251.h"
#include "fuzz/fuzz_support.h"
#include "testing/memory_file_system.h"
#include "writer/engine/text/text_walker.h"

namespace {

// Each fuzz input is judged against small models written here, and a mismatch aborts the process.
// The entry point decodes the bytes, has checkDecoding judge the result with the local UTF-8
// validator, and compares the walk text with the one expectedWalkText builds. It then loads the
// same input into a TextWalker and steps it while CollectingListener gathers the output, which
// must match the results already checked.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b < 0x80) {
      length = 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      // E0 9F BF would spell U+07FF, which fits in two bytes, so the second byte starts at A0.
      // After ED, a second byte of A0 or more would give a surrogate.
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      // After F0 the second byte must reach 90 to get to U+10000; after F4 it may not pass 8F, or
      // the value would exceed U+10FFFF.
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // A sequence cut short by the end of the text is invalid, and testing this first keeps s[i +
    // k] in range.
    if (i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

void checkDecoding(std::string_view bytes, const std::string& decoded) {
  const bool anyHigh = std::any_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  const bool utf8 = isValidUtf8(bytes) && (anyHigh || bytes.starts_with(kByteOrderMark));
  // Plain ASCII without a mark takes this path too, since both readings give the same bytes.
  if (!utf8) return fuzz::check(decoded == bytes, "other bytes are kept as they are");
  const std::string_view body =
      bytes.starts_with(kByteOrderMark) ? bytes.substr(kByteOrderMark.size()) : bytes;
  fuzz::check(decoded.size() <= body.size(), "decoding never grows the text");
  // Every character that has a Windows-1251 byte comes back from it.
  const std::string again = core::cp1251::toUtf8(decoded);
  // A '?' may stand for a character that has no byte, so the round trip proves nothing then; a
  // typed '?' skips the comparison as well.
  if (decoded.find('?') == std::string::npos && body.find("\xEF\xBF\xBD") == std::string::npos) {
    fuzz::check(again == body, "UTF-8 text is converted character by character");
  }
}

// CR and CR LF count as breaks, a lone LF does not: "a\n" gives false.
bool endsWithBreak(std::string_view text) {
  return !text.empty() && (text.back() == '\r' || (text.back() == '\n' && text.size() >= 2 &&
                                                   text[text.size() - 2] == '\r'));
}

std::string expectedWalkText(std::string_view content) {
  std::string walk;
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] == '\r') {
      walk += "\r\n";
      if (i + 1 < content.size() && content[i + 1] == '\n') ++i;
    } else {
      walk += content[i];
    }
  }
  if (endsWithBreak(content)) {
    const std::size_t breakLength = content.back() == '\n' ? 2 : 1;
    const std::string_view before = content.substr(0, content.size() - breakLength);
    // The walk holds two characters for the break even where the content had a lone CR. So "a\r"
    // becomes "a", while "a\r\r" and "\r" keep all their breaks.
    if (!before.empty() && !endsWithBreak(before)) walk.resize(walk.size() - 2);
  }
  return walk;
}

struct CollectingListener : writer::TextWalkerListener {
  void characterReady(const std::string& character) override {
    fuzz::check(character.size() == 1, "one character per step");
    walked += character;
  }
  void textEnded() override { ++ends; }
  void textEdited(const std::string&) override { fuzz::fail("a load is not an edit"); }
  void textReplaced(std::string_view) override { ++replaced; }
  std::string walked;
  int ends = 0;
  int replaced = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  const std::string_view beforeNul = bytes.substr(0, bytes.find('\0'));

  const std::string decoded = core::cp1251::decodeTextFile(beforeNul);
  checkDecoding(beforeNul, decoded);

  const std::string walk = writer::walkTextOf(decoded);
  fuzz::check(walk == expectedWalkText(decoded), "the walk text");

  CollectingListener listener;
  const testing_support::MemoryFileSystem files;
  writer::ImmediateTextFileReader reader(files);
  writer::TextWalker walker(reader, listener);
  // The whole input goes in, NUL included, so the walker has to do the cutting itself.
  walker.loadText(bytes);
  fuzz::check(walker.text() == decoded && listener.replaced == 1,
              "a load replaces the content with the decoded bytes up to the first NUL");
  fuzz::check(walker.walkLength() == walk.size(), "the walker's walk length");
  // One step more than there are characters: the last one reports the end, so an empty walk still
  // takes one step.
  for (std::size_t step = 0; step <= walk.size(); ++step) walker.step();
  fuzz::check(listener.walked == walk && listener.ends == 1 && walker.position() == 0,
              "n characters, then the end of the text");
  return 0;
}
