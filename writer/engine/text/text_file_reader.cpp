/*
 * Turns a file's bytes into the Windows-1251 text that is walked, or gives nullptr when they
 * cannot be read.
 */
#include "writer/engine/text/text_file_reader.h"

#include "core/cp1251.h"

namespace writer {

std::unique_ptr<TextBytes> readTextFile(const core::FileSystem& files,
                                        const std::filesystem::path& path) {
  std::optional<std::string> bytes = files.readBytes(path);
  if (!bytes) return nullptr;
  const std::string_view text = std::string_view(*bytes).substr(0, bytes->find('\0'));
  auto decoded = std::make_unique<StringTextBytes>(core::cp1251::decodeTextFile(text));
  // Taken from the undecoded bytes, because the decoded text has only '?' for these.
  decoded->setOutsideCodePage(core::cp1251::outsideCodePage(text));
  return decoded;
}

}  // namespace writer
