#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/profile_file.h"
#include "testing/named_child.h"
#include "writer/engine/writer_harness.h"

namespace writer {

// A dialog of the writer's window, opened on a writer started in a program folder of its own.
template <typename Dialog>
class WriterDialogTest : public ::testing::Test {
 protected:
  Dialog& openOn(std::unique_ptr<testing::WriterHarness> writerHarness) {
    harness = std::move(writerHarness);
    harness->start();
    dialog = std::make_unique<Dialog>(*harness->writer, nullptr);
    dialog->show();
    return *dialog;
  }
  template <typename T>
  T* child(const char* name) {
    return testing_support::namedChild<T>(*dialog, name);
  }
  // The value of the key in the settings file's [params].
  std::string setting(const char* key) {
    return core::ProfileFile(harness->files, harness->home / "pysk.ini").read("params", key);
  }

  std::unique_ptr<testing::WriterHarness> harness;
  std::unique_ptr<Dialog> dialog;
};

}  // namespace writer
