#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "core/file_system.h"
#include "writer/engine/text/text_bytes.h"

namespace writer {

// Reads text files for the text area: a file's bytes up to the first NUL, converted when they
// are UTF-8 text (core::cp1251::decodeTextFile).
class TextFileReader {
 public:
  using Done = std::function<void(std::unique_ptr<TextBytes> text)>;
  virtual ~TextFileReader() = default;
  // Reads path and hands its text to done on the caller's thread, either before returning or
  // later (the window reads on a worker thread); several reads are handed back in the order they
  // were asked for. done receives nothing when path is not a file that can be read.
  virtual void read(const std::filesystem::path& path, Done done) = 0;
};

// The text of the file at path, or nothing when it is not a file that can be read. Takes at most
// about twice the text's size while it converts.
std::unique_ptr<TextBytes> readTextFile(const core::FileSystem& files,
                                        const std::filesystem::path& path);

// Reads on the caller's thread, before returning.
class ImmediateTextFileReader final : public TextFileReader {
 public:
  explicit ImmediateTextFileReader(const core::FileSystem& files) : files_(files) {}
  void read(const std::filesystem::path& path, Done done) override {
    done(readTextFile(files_, path));
  }

 private:
  const core::FileSystem& files_;
};

}  // namespace writer
