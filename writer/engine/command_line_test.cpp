/*
 * Covers both results of parseCommandLine: the modes and home folder read from accepted arguments,
 * and the refusals when neither batch nor send mode is asked for.
 */
#include "writer/engine/command_line.h"

#include <gtest/gtest.h>

namespace writer {
namespace {

TEST(CommandLineTest, ReadsHomeBatchAndSend) {
  struct Case {
    std::vector<std::string> arguments;
    bool batch;
    std::optional<std::string> home;
    bool send;
  };
  // The home folder keeps its trailing slash, "--home" combines with either mode, and arguments
  // unknown here, such as "--other" or "--check", pass once a mode flag is present.
  const Case cases[] = {
      {{}, false, std::nullopt, false},
      {{"--home", "/tmp/w"}, false, "/tmp/w", false},
      {{"--home", "/tmp/w/"}, false, "/tmp/w/", false},
      {{"--batch", "text.txt"}, true, std::nullopt, false},
      {{"--home", "h", "--batch", "a.txt", "--other"}, true, "h", false},
      {{"--help"}, true, std::nullopt, false},
      {{"x", "--version"}, true, std::nullopt, false},
      {{"--send", "/dev/ttyUSB0", "--check", "1.nc"}, false, std::nullopt, true},
      {{"--home", "h", "--send", "p", "1.nc"}, false, "h", true},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto line = parseCommandLine(c.arguments, error);
    ASSERT_TRUE(line.has_value()) << error;
    EXPECT_EQ(line->batch, c.batch);
    EXPECT_EQ(line->send, c.send);
    // Turned into an optional string so that one comparison covers both a missing folder and its
    // exact spelling.
    std::optional<std::string> home;
    if (line->home) home = line->home->string();
    EXPECT_EQ(home, c.home);
  }
}

TEST(CommandLineTest, RefusesWhatTheWindowDoesNotKnow) {
  // Each list holds at least one argument, which front() below relies on; an empty list is
  // accepted, as the first test shows.
  const std::vector<std::string> cases[] = {{"--home"}, {"--home", ""}, {"text.txt"}, {"-x"}};
  for (const auto& arguments : cases) {
    std::string error;
    EXPECT_FALSE(parseCommandLine(arguments, error).has_value()) << arguments.front();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace writer
