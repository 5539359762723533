#include "writer/batch/spooled_text.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "core/cp1251.h"

namespace writer {
namespace {

// The walk lets go of what it has passed every few megabytes.
constexpr std::size_t kReleaseStep = 4 << 20;

// An unlinked file in the temporary folder, or -1.
int temporaryFile() {
  const char* folder = std::getenv("TMPDIR");
  const std::string base = folder != nullptr && folder[0] == '/' ? folder : "/tmp";
  const int fd = ::open(base.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string name = base + "/penscribe-text-XXXXXX";
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(name.c_str());
  return named;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A whole file mapped for reading; it owns (and closes) fd.
class MappedText final : public TextBytes {
 public:
  explicit MappedText(int fd) : fd_(fd) {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return;
    size_ = static_cast<std::size_t>(info.st_size);
    if (size_ == 0) return;
    void* base = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (base != MAP_FAILED) base_ = static_cast<const char*>(base);
  }
  ~MappedText() override {
    if (base_ != nullptr) ::munmap(const_cast<char*>(base_), size_);
    ::close(fd_);
  }
  MappedText(const MappedText&) = delete;
  MappedText& operator=(const MappedText&) = delete;

  bool mapped() const { return size_ == 0 || base_ != nullptr; }
  std::string_view view() const override {
    return base_ == nullptr ? std::string_view() : std::string_view(base_, size_);
  }
  // Lets the pages before offset go; they come back from the file if they are read again.
  void passed(std::size_t offset) override {
    if (base_ == nullptr) return;
    if (offset < lastRelease_) lastRelease_ = 0;  // the walk started over
    if (offset < lastRelease_ + kReleaseStep && offset < size_) return;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t end = offset >= size_ ? size_ : offset / page * page;
    if (end > 0) ::madvise(const_cast<char*>(base_), end, MADV_DONTNEED);
    lastRelease_ = offset;
  }

 private:
  int fd_;
  const char* base_ = nullptr;
  std::size_t size_ = 0;
  std::size_t lastRelease_ = 0;
};

// Where piece may be cut without splitting a UTF-8 character: before the last character's lead
// byte, whose sequence may go on in the next piece.
std::size_t characterBoundary(std::string_view piece) {
  for (std::size_t back = 1; back <= 4 && back <= piece.size(); ++back) {
    const auto byte = static_cast<unsigned char>(piece[piece.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;
    return byte >= 0xC0 ? piece.size() - back : piece.size();
  }
  return piece.size();  // not UTF-8 anyway
}

// Calls read with the text in pieces that end at UTF-8 character boundaries (when it is UTF-8),
// letting each go after it is read.
template <typename Read>
void forEachCharacterPiece(MappedText& text, Read read) {
  const std::string_view whole = text.view();
  for (std::size_t at = 0; at < whole.size();) {
    const std::string_view rest = whole.substr(at, kReleaseStep);
    std::size_t end = at + rest.size() == whole.size() ? rest.size() : characterBoundary(rest);
    if (end == 0) end = rest.size();
    read(rest.substr(0, end), at == 0);
    at += end;
    text.passed(at);
  }
}

}  // namespace

TextSpool::TextSpool() : raw_(temporaryFile()) {}

TextSpool::~TextSpool() {
  if (raw_ >= 0) ::close(raw_);
}

void TextSpool::add(std::string_view piece) {
  if (raw_ < 0 || cut_ || failed_) return;
  if (const std::size_t nul = piece.find('\0'); nul != std::string_view::npos) {
    piece = piece.substr(0, nul);
    cut_ = true;
  }
  failed_ = !writeAll(raw_, piece);
}

std::unique_ptr<TextBytes> TextSpool::finish() {
  if (raw_ < 0 || failed_) return nullptr;
  auto raw = std::make_unique<MappedText>(std::exchange(raw_, -1));
  if (!raw->mapped()) return nullptr;
  // UTF-8 throughout, and with a byte above 127 or a byte-order mark: converted, as a loaded
  // file is (core::cp1251::decodeTextFile).
  bool utf8 = true;
  bool anyHigh = false;
  bool byteOrderMark = false;
  forEachCharacterPiece(*raw, [&](std::string_view piece, bool first) {
    if (!utf8) return;
    utf8 = core::cp1251::isUtf8(piece);
    byteOrderMark = byteOrderMark || (first && piece.starts_with(core::cp1251::kByteOrderMark));
    for (const char c : piece) anyHigh = anyHigh || static_cast<unsigned char>(c) >= 0x80;
  });
  if (!utf8 || !(anyHigh || byteOrderMark)) return raw;

  const int converted = temporaryFile();
  if (converted < 0) return nullptr;
  bool written = true;
  std::u32string outside;
  forEachCharacterPiece(*raw, [&](std::string_view piece, bool first) {
    if (first && byteOrderMark) piece.remove_prefix(core::cp1251::kByteOrderMark.size());
    written = written && writeAll(converted, core::cp1251::fromUtf8(piece));
    core::cp1251::collectOutsideCodePage(piece, outside);
  });
  auto text = std::make_unique<MappedText>(converted);
  if (!written || !text->mapped()) return nullptr;
  text->setOutsideCodePage(std::move(outside));
  return text;
}

std::unique_ptr<TextBytes> spoolTextFile(const core::FileSystem& files,
                                         const std::filesystem::path& path) {
  TextSpool spool;
  if (!spool.ready()) return nullptr;
  if (!files.readPieces(path, [&](std::string_view piece) { spool.add(piece); })) return nullptr;
  return spool.finish();
}

std::unique_ptr<TextBytes> spoolTextStream(std::istream& in) {
  TextSpool spool;
  if (!spool.ready()) return nullptr;
  std::string piece(1 << 20, '\0');
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    spool.add(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
  }
  return spool.finish();
}

}  // namespace writer
