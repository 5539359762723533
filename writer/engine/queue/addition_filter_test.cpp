#include "writer/engine/queue/addition_filter.h"

#include <gtest/gtest.h>

#include <vector>

namespace writer {
namespace {

constexpr unsigned kCreated = FolderEvent::Created;
constexpr unsigned kClosed = FolderEvent::ClosedAfterWrite;
constexpr unsigned kRemoved = FolderEvent::Removed;
constexpr unsigned kOut = FolderEvent::MovedOut;
constexpr unsigned kIn = FolderEvent::MovedIn;
constexpr unsigned kModified = FolderEvent::Modified;

FolderEvent event(unsigned kinds, std::string name, std::uint32_t cookie = 0) {
  return {kinds, false, cookie, std::move(name)};
}

// The names a sequence of events adds; links names the entries that are links when created.
std::vector<std::string> additions(const std::vector<FolderEvent>& events,
                                   const std::set<std::string>& links = {}) {
  AdditionFilter filter([&](const std::string& name) { return links.count(name) > 0; });
  std::vector<std::string> added;
  for (const FolderEvent& e : events) {
    if (auto change = filter.take(e); change && change->change == FileChange::Added) {
      added.push_back(change->name);
    }
  }
  return added;
}

// Every change a sequence of events hands on, as "name kind".
std::vector<std::string> changes(const std::vector<FolderEvent>& events) {
  AdditionFilter filter([](const std::string&) { return false; });
  const char* const kinds[] = {"added", "reopened", "closed", "gone"};
  std::vector<std::string> said;
  for (const FolderEvent& e : events) {
    if (auto change = filter.take(e)) {
      said.push_back(change->name + " " + kinds[static_cast<int>(change->change)]);
    }
  }
  return said;
}

using Names = std::vector<std::string>;

TEST(AdditionFilter, NewFilesCountWhenClosedAfterWriting) {
  EXPECT_EQ(additions({event(kCreated, "a.txt"), event(kClosed, "a.txt")}), Names{"a.txt"});
  // Created and not yet closed: still being written.
  EXPECT_EQ(additions({event(kCreated, "a.txt")}), Names{});
  // An existing file written again is a change, not an addition.
  EXPECT_EQ(additions({event(kClosed, "old.txt")}), Names{});
  // Closed twice: added once.
  EXPECT_EQ(additions({event(kCreated, "a"), event(kClosed, "a"), event(kClosed, "a")}),
            Names{"a"});
  // Removed before it was closed.
  EXPECT_EQ(additions({event(kCreated, "a"), event(kRemoved, "a"), event(kClosed, "a")}), Names{});
}

TEST(AdditionFilter, LinksCountWhenCreated) {
  // ln -s and ln: nothing is ever closed after writing under the new name.
  EXPECT_EQ(
      additions({event(kCreated, "sym.txt"), event(kCreated, "hard.txt")}, {"sym.txt", "hard.txt"}),
      (Names{"sym.txt", "hard.txt"}));
  // A write through the link later adds nothing more.
  EXPECT_EQ(additions({event(kCreated, "sym.txt"), event(kClosed, "sym.txt")}, {"sym.txt"}),
            Names{"sym.txt"});
}

// rsync and editors write a temporary file and rename it: the new name counts.
TEST(AdditionFilter, MovesInAndRenamesInsideCount) {
  EXPECT_EQ(additions({event(kIn, "from-elsewhere.txt", 7)}), Names{"from-elsewhere.txt"});
  EXPECT_EQ(additions({event(kOut, "plan", 8), event(kIn, "plan.txt", 8)}), Names{"plan.txt"});
  EXPECT_EQ(additions({event(kCreated, "tmp", 0), event(kClosed, "tmp", 0), event(kOut, "tmp", 9),
                       event(kIn, "x.txt", 9)}),
            (Names{"tmp", "x.txt"}));
  // A file renamed inside the folder before it was closed counts under its new name once closed.
  EXPECT_EQ(additions({event(kCreated, "tmp", 0), event(kOut, "tmp", 9), event(kIn, "x.txt", 9)}),
            Names{});
  EXPECT_EQ(additions({event(kCreated, "tmp", 0), event(kOut, "tmp", 9), event(kIn, "x.txt", 9),
                       event(kClosed, "x.txt")}),
            Names{"x.txt"});
  // Moved out and another file moved in (a different cookie).
  EXPECT_EQ(additions({event(kOut, "a", 1), event(kIn, "b", 2)}), Names{"b"});
}

// A file written again is reopened once however many writes it takes, then closed; the settling
// of an added file waits for that close.
TEST(AdditionFilter, TellsWritesToAFileThereAlreadyAndItsDeparture) {
  EXPECT_EQ(changes({event(kCreated, "a"), event(kModified, "a"), event(kClosed, "a"),
                     event(kModified, "a"), event(kModified, "a"), event(kClosed, "a"),
                     event(kRemoved, "a")}),
            (std::vector<std::string>{"a added", "a reopened", "a closed", "a gone"}));
  EXPECT_EQ(changes({event(kOut, "b", 3)}), std::vector<std::string>{"b gone"});
}

TEST(AdditionFilter, FoldersNamelessEventsAndOverflowsAddNothing) {
  FolderEvent folder = event(kCreated | kClosed, "sub.txt");
  folder.isFolder = true;
  EXPECT_EQ(additions({folder}), Names{});
  EXPECT_EQ(additions({event(kIn, "", 3)}), Names{});
  // After lost changes a pending creation is forgotten, and so is a rename's first half.
  EXPECT_EQ(additions({event(kCreated, "a"), event(kOut, "b", 4), event(FolderEvent::Overflow, ""),
                       event(kClosed, "a"), event(kIn, "c", 4)}),
            Names{"c"});
}

TEST(AdditionFilter, NamesInAnyBytesPassUnchanged) {
  const std::string latin1 = "caf\xE9.txt";  // not UTF-8
  const std::string broken = "\xFF\xFE\x80.txt";
  EXPECT_EQ(additions({event(kCreated, latin1), event(kClosed, latin1), event(kIn, broken, 5)}),
            (Names{latin1, broken}));
}

}  // namespace
}  // namespace writer
