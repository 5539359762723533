/*
 * Checks the command line parser with tables of arguments, one for accepted lines and one for
 * refused ones, and then the fixed parts of the help and version texts.
 */
#include "editor/engine/command_line.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

TEST(CommandLineTest, ReadsTheActionAndTheFont) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::optional<std::string> fontPath;
  };
  // The rows cover the less obvious rules: a path is kept beside help, help beats an earlier
  // version option, and after "--" an option's name is a path.
  const Case cases[] = {
      {{}, Action::Window, std::nullopt},
      {{"Fonts/1.shom"}, Action::Window, "Fonts/1.shom"},
      {{"--help"}, Action::Help, std::nullopt},
      {{"-h", "x.shom"}, Action::Help, "x.shom"},
      {{"--version"}, Action::Version, std::nullopt},
      {{"--version", "--help"}, Action::Help, std::nullopt},
      {{"--", "-odd name.shom"}, Action::Window, "-odd name.shom"},
      {{"--", "--help"}, Action::Window, "--help"},
      {{"-"}, Action::Window, "-"},
  };
  for (const Case& c : cases) {
    // Adds the row's arguments to a failure message, which would otherwise not tell the rows
    // apart.
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    std::string error;
    const auto commandLine = parseCommandLine(c.arguments, error);
    // Stops here on a refusal, since the next lines dereference the result.
    ASSERT_TRUE(commandLine) << error;
    EXPECT_EQ(commandLine->action, c.action);
    EXPECT_EQ(commandLine->fontPath, c.fontPath);
  }
}

TEST(CommandLineTest, RefusesUnknownOptionsAndASecondFont) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  const Case cases[] = {
      {{"--batch"}, "unknown option '--batch'"},
      {{"a.shom", "b.shom"}, "only one font can be opened, got 'a.shom' and 'b.shom'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseCommandLine(c.arguments, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(CommandLineTest, HelpAndVersionTexts) {
  EXPECT_TRUE(usage().starts_with("Usage: strokesmith [FONT.shom]\n"));
  // The version number itself is not compared, so a new release does not break the test.
  EXPECT_TRUE(versionText().starts_with("strokesmith "));
  EXPECT_TRUE(versionText().ends_with("\n"));
}

}  // namespace
}  // namespace editor
