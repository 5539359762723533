#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// One of the first five fields of a command that a mask of the writer matches: what the reader
// takes from it and what the output line makes of it, worked out once.
struct ParsedField {
  bool x = false;     // matches "*X*": a coordinate for X
  bool y = false;     // matches "*Y*"
  bool g = false;     // matches "*G*": gPiece goes into the output line
  bool z0 = false;    // matches "*Z0*": the pen-down code goes into the output line
  bool z4 = false;    // matches "*Z4*": the pen-up code
  double xValue = 0;  // parseReal of the field without its leading and trailing 'X', unscaled
  double yValue = 0;
  std::string_view gPiece;  // the template "%1  " filled with the field
};

// One glyph command as the writer reads it, by the same rules as its text.
struct ParsedCommand {
  std::string_view text;                // exactly the text between the "|" separators
  bool hasFields = false;               // the text holds a space; without one the writer ignores it
  bool raisesPen = false;               // the whole text matches "*Z4*"
  bool lowersPen = false;               // the whole text matches "*Z0*" (tested after raisesPen)
  bool hasPenDownWord = false;          // one of the fields matches "*Z0*"
  bool hasCoordinate = false;           // one of the fields matches "*X*" or "*Y*"
  std::span<const ParsedField> fields;  // the fields some mask matches, in order
  // What the fields put into the output line, for the room it takes: the bytes of the G pieces,
  // and how many coordinates and pen-down and pen-up codes.
  std::size_t gBytes = 0;
  int coordinates = 0;
  int penDownCodes = 0;
  int penUpCodes = 0;
};

// The commands of one glyph line in walk order, read once per font so that a run places and
// writes them without cutting and matching their text again. The walk ends at the first empty
// command, so the list holds the commands before it. Pinned in memory: the commands point into
// it.
class ParsedGlyph {
 public:
  explicit ParsedGlyph(std::string line);
  ParsedGlyph(const ParsedGlyph&) = delete;
  ParsedGlyph& operator=(const ParsedGlyph&) = delete;

  const std::vector<ParsedCommand>& commands() const { return commands_; }

  // The empty command that ends every walk.
  static const ParsedCommand& emptyCommand();

 private:
  std::string line_;
  std::string pieces_;  // the filled G pieces, one after the other
  std::vector<ParsedField> fields_;
  std::vector<ParsedCommand> commands_;
};

// One command read on its own (the glyph that holds it is kept alive by the result).
std::shared_ptr<const ParsedGlyph> parseSingleCommand(std::string_view command);

}  // namespace core
