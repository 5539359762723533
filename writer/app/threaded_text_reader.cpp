/*
 * Queues read requests for one worker thread and posts each finished text back through the event
 * queue of the receiver's thread, where its callback runs.
 */
#include "writer/app/threaded_text_reader.h"

namespace writer {

ThreadedTextReader::ThreadedTextReader(const core::FileSystem& files)
    : files_(files), receiver_(std::make_unique<QObject>()), thread_([this] { run(); }) {}

ThreadedTextReader::~ThreadedTextReader() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot miss it between testing its condition and falling
    // asleep.
    stopping_ = true;
  }
  wake_.notify_all();
  // A file being read is finished first; requests still pending are not started.
  thread_.join();
}

void ThreadedTextReader::read(const std::filesystem::path& path, Done done) {
  {
    std::lock_guard lock(mutex_);
    pending_.emplace_back(path, std::move(done));
  }
  wake_.notify_all();
}

void ThreadedTextReader::run() {
  while (true) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (stopping_) return;
    auto [path, done] = std::move(pending_.front());
    pending_.pop_front();
    // Released before the slow read, so read() can queue more meanwhile.
    lock.unlock();
    // Shared, so that the queued call can be copied; the text itself is never copied.
    auto text = std::make_shared<std::unique_ptr<TextBytes>>(readTextFile(files_, path));
    auto handOver = std::make_shared<Done>(std::move(done));
    QMetaObject::invokeMethod(
        receiver_.get(), [text, handOver] { (*handOver)(std::move(*text)); }, Qt::QueuedConnection);
  }
}

}  // namespace writer
