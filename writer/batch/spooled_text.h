#pragma once

#include <istream>
#include <memory>
#include <string_view>

#include "core/file_system.h"
#include "writer/engine/text/text_bytes.h"

namespace writer {

// A text for a batch run held in little memory whatever its length: its bytes go, cut at the
// first NUL and converted when they are UTF-8 text (as a loaded text file's are), into an
// unlinked temporary file, which is mapped; the parts a walk has passed leave memory again. The
// result is the same text that TextWalker::loadText makes of the bytes.
class TextSpool {
 public:
  TextSpool();
  ~TextSpool();
  TextSpool(const TextSpool&) = delete;
  TextSpool& operator=(const TextSpool&) = delete;

  // False when no temporary file could be made; the spool then takes nothing.
  bool ready() const { return raw_ >= 0; }
  // The next bytes of the text.
  void add(std::string_view piece);
  // The text, or nothing when the temporary files could not hold it.
  std::unique_ptr<TextBytes> finish();

 private:
  int raw_ = -1;
  bool cut_ = false;     // a NUL has ended the text
  bool failed_ = false;  // a write to the temporary file failed
};

// The text of a file through files, or of a stream, spooled; nothing when it could not be read or
// spooled (the caller then reads it the plain way, or reports it).
std::unique_ptr<TextBytes> spoolTextFile(const core::FileSystem& files,
                                         const std::filesystem::path& path);
std::unique_ptr<TextBytes> spoolTextStream(std::istream& in);

}  // namespace writer
