/*
 * Reads a file's bytes up to the first NUL and converts them to Windows-1251.
 */
#include "writer/engine/text_file_reader.h"

#include "core/cp1251.h"

namespace writer {

std::unique_ptr<TextBytes> readTextFile(const core::FileSystem& files,
                                        const std::filesystem::path& path) {
  std::optional<std::string> bytes = files.readBytes(path);
  if (!bytes) return nullptr;
  std::string decoded =
      core::cp1251::decodeTextFile(std::string_view(*bytes).substr(0, bytes->find('\0')));
  // The undecoded bytes are freed before the holder is made; nothing views them any more.
  bytes.reset();
  return std::make_unique<StringTextBytes>(std::move(decoded));
}

}  // namespace writer
