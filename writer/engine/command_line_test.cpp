#include "writer/engine/command_line.h"

#include <gtest/gtest.h>

namespace writer {
namespace {

TEST(CommandLineTest, ReadsHomeAndBatch) {
  struct Case {
    std::vector<std::string> arguments;
    bool batch;
    std::optional<std::string> home;
  };
  const Case cases[] = {
      {{}, false, std::nullopt},
      {{"--home", "/tmp/w"}, false, "/tmp/w"},
      {{"--home", "/tmp/w/"}, false, "/tmp/w/"},
      {{"--batch", "text.txt"}, true, std::nullopt},
      {{"--home", "h", "--batch", "a.txt", "--other"}, true, "h"},
      {{"--help"}, true, std::nullopt},
      {{"x", "--version"}, true, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto line = parseCommandLine(c.arguments, error);
    ASSERT_TRUE(line.has_value()) << error;
    EXPECT_EQ(line->batch, c.batch);
    std::optional<std::string> home;
    if (line->home) home = line->home->string();
    EXPECT_EQ(home, c.home);
  }
}

TEST(CommandLineTest, RefusesWhatTheWindowDoesNotKnow) {
  const std::vector<std::string> cases[] = {{"--home"}, {"--home", ""}, {"text.txt"}, {"-x"}};
  for (const auto& arguments : cases) {
    std::string error;
    EXPECT_FALSE(parseCommandLine(arguments, error).has_value()) << arguments.front();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace writer
