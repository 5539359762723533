/*
 * Converts line breaks to LF and back to CR LF. withCrLfBreaks() expects LF breaks alone, since it
 * puts a CR before every LF and would double one already there.
 */
#include "writer/engine/text/line_breaks.h"

namespace writer {

std::string withLineFeeds(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\r') {
      // Steps onto the LF of a CR LF pair so that the pair gives one break, not two.
      if (k + 1 < text.size() && text[k + 1] == '\n') ++k;
      result += '\n';
    } else {
      result += text[k];
    }
  }
  return result;
}

std::string withCrLfBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

}  // namespace writer
