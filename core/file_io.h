#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// True when path names an existing regular file (a folder does not count).
bool isExistingFile(const std::filesystem::path& path);

// The whole file, or nothing when it is not an existing regular file or cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Replaces the file with bytes: written to a temporary file beside it, flushed, then renamed over
// it, so a crash never leaves half a file. False (with the old file untouched) on any failure;
// error, when given, receives a short reason.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

}  // namespace core
