#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/file_system.h"

namespace writer {

class TextWalkerListener {
 public:
  virtual ~TextWalkerListener() = default;
  virtual void characterReady(const std::string& character) = 0;
  virtual void textEnded() = 0;
  // The user changed the text area and it is not empty.
  virtual void textEdited(const std::string& text) = 0;
  // The program replaced or emptied the text area.
  virtual void textReplaced(const std::string& text) = 0;
};

// The text area's content (Windows-1251 bytes) and the walk over it, one character per step.
class TextWalker {
 public:
  TextWalker(const core::FileSystem& files, TextWalkerListener& listener)
      : files_(files), listener_(listener) {}

  // Delivers the next character of the walk text, or the end of the text.
  void step();
  void resetPosition() { position_ = 0; }
  // The file's bytes up to the first NUL become the content (UTF-8 text is converted); a path
  // that is not a file changes nothing. False when nothing was loaded.
  bool loadTextFile(const std::filesystem::path& path);
  // Bytes read elsewhere (standard input) become the content, as a loaded file's would.
  void loadText(std::string_view bytes);
  void clearText();
  // The user's edit of the text area.
  void editText(std::string text);

  const std::string& text() const { return content_; }
  std::int64_t position() const { return position_; }
  // Every break (CR LF, or a lone CR) walked as CR LF; a single final break is dropped.
  const std::string& walkText();

 private:
  void replaceContent(std::string content);

  const core::FileSystem& files_;
  TextWalkerListener& listener_;
  std::string content_;
  std::int64_t position_ = 0;
  // The walk text is rebuilt only when the content changed.
  std::string walkText_;
  bool walkTextStale_ = false;
};

// The walk text of a content.
std::string walkTextOf(std::string_view content);

}  // namespace writer
