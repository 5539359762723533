#pragma once

#include <QObject>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "writer/engine/text/text_file_reader.h"

namespace writer {

// Reads text files on a worker thread of its own, so that a long text never holds up the window,
// and hands each text to the thread that made the reader, in the order the reads were asked for.
// Texts not yet handed over when the reader is destroyed are dropped.
class ThreadedTextReader final : public TextFileReader {
 public:
  // files must be safe to read from another thread.
  explicit ThreadedTextReader(const core::FileSystem& files);
  ~ThreadedTextReader() override;
  ThreadedTextReader(const ThreadedTextReader&) = delete;
  ThreadedTextReader& operator=(const ThreadedTextReader&) = delete;

  void read(const std::filesystem::path& path, Done done) override;

 private:
  void run();

  // Constant after construction.
  const core::FileSystem& files_;
  std::unique_ptr<QObject> receiver_;  // lives on the owning thread; its queue carries the texts

  // Shared between the two threads.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::filesystem::path, Done>> pending_;
  bool stopping_ = false;

  std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace writer
