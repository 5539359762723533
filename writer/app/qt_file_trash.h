#pragma once

#include "writer/engine/file_trash.h"

namespace writer {

// The desktop's trash (freedesktop.org) through QFile::moveToTrash, without asking.
class QtFileTrash : public FileTrash {
 public:
  bool moveToTrash(const std::filesystem::path& path) override;
};

}  // namespace writer
