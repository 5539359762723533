#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "writer/engine/text/text_bytes.h"
#include "writer/engine/text/text_file_reader.h"
#include "writer/engine/text/walk_cursor.h"

namespace writer {

class TextWalkerListener {
 public:
  virtual ~TextWalkerListener() = default;
  virtual void characterReady(const std::string& character) = 0;
  virtual void textEnded() = 0;
  // The user changed the text area and it is not empty.
  virtual void textEdited(const std::string& text) = 0;
  // The program replaced or emptied the text area.
  virtual void textReplaced(std::string_view text) = 0;
};

// The text area's content (Windows-1251 bytes) and the walk over it, one character per step. The
// walk reads the content in place; a long text is never copied.
class TextWalker {
 public:
  TextWalker(TextFileReader& reader, TextWalkerListener& listener)
      : reader_(reader), listener_(listener) {}

  // Delivers the next character of the walk text, or the end of the text.
  void step();
  void resetPosition() {
    position_ = 0;
    pairedBreaks_ = 0;
    previous_ = 0;
  }
  // The file's text (its bytes up to the first NUL, UTF-8 converted) becomes the content once
  // the reader has it, which may be after this call returns; then done, when given, learns
  // whether it was loaded. A path that is not a readable file changes nothing.
  void loadTextFile(const std::filesystem::path& path, std::function<void(bool loaded)> done = {});
  // Bytes read elsewhere (standard input) become the content, as a loaded file's would.
  void loadText(std::string_view bytes);
  // A text already read and converted becomes the content.
  void replaceText(std::unique_ptr<TextBytes> text);
  void clearText();
  // The user's edit of the text area.
  void editText(std::string text);

  std::string_view text() const { return content_->view(); }
  // The characters of the loaded text that Windows-1251 lacks (see TextBytes).
  const std::u32string& outsideCodePage() const { return content_->outsideCodePage(); }
  // Hands the content to read in pieces of a few megabytes, letting each go after it is read.
  void forEachPiece(const std::function<void(std::string_view piece)>& read) const;
  std::int64_t position() const { return position_; }
  // The position with every CR LF before it counted as one character: the same for a text
  // whose lines end in LF, in CR or in CR LF, which the hand numbers its letters by.
  std::int64_t letterPosition() const { return position_ - pairedBreaks_; }
  // The length of the walk text: every break (CR LF, or a lone CR) walked as CR LF, a single
  // final break dropped.
  std::size_t walkLength() const { return cursor_.length(); }
  // The code of the character k places after the position (k >= 1), or -1 past the end of the
  // walk text. What was read ahead is kept while the walk moves through it.
  int codeAhead(std::size_t k);

 private:
  void setContent(std::unique_ptr<TextBytes> content);

  TextFileReader& reader_;
  TextWalkerListener& listener_;
  std::unique_ptr<TextBytes> content_ = std::make_unique<StringTextBytes>(std::string());
  std::int64_t position_ = 0;
  std::int64_t pairedBreaks_ = 0;  // the LFs up to position_ that follow a CR
  char previous_ = 0;              // the character at position_ (0 before the first)
  WalkCursor cursor_;
  // The walk text after position aheadFrom_, as far as it has been read ahead (none: -1).
  std::string ahead_;
  std::int64_t aheadFrom_ = -1;
  WalkCursor aheadCursor_;
};

// The walk text of a content, built whole: the definition the walker reads in place.
std::string walkTextOf(std::string_view content);

}  // namespace writer
