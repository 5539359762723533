#include "core/text_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace core {
namespace {

// Written in place or appended, the bytes stay in order through growth and the removal of a
// front part; room handed out and not taken adds nothing.
TEST(TextBuffer, KeepsWhatWasWrittenThroughGrowthAndErasing) {
  TextBuffer buffer;
  std::string expected;
  for (int line = 0; line < 2000; ++line) {
    const std::string text = "G1 X" + std::to_string(line) + " ";
    if (line % 2 == 0) {
      buffer.append(text);
    } else {
      char* out = buffer.room(text.size() + 400);  // more room than the line takes
      buffer.grownTo(std::copy(text.begin(), text.end(), out));
    }
    buffer.append("\r\n");
    expected += text + "\r\n";
    if (line == 1500) {
      buffer.eraseFront(1000);
      expected.erase(0, 1000);
    }
  }
  buffer.room(5000);
  EXPECT_EQ(buffer.view(), expected);
  EXPECT_EQ(buffer.size(), expected.size());
  buffer.clear();
  EXPECT_TRUE(buffer.view().empty());
  buffer.append("");
  buffer.append("M2");
  EXPECT_EQ(buffer.view(), "M2");
}

}  // namespace
}  // namespace core
