#pragma once

#include <string>
#include <string_view>

namespace writer {

// The text with every line break (CR LF, a lone CR or a lone LF) as one LF: how the text area
// shows a loaded text, and how the header and footer keep theirs.
std::string withLineFeeds(std::string_view text);

// The text with every LF as CR LF: the line breaks of a Windows multi-line edit, which the user's
// text in the text area has.
std::string withCrLfBreaks(std::string_view text);

}  // namespace writer
