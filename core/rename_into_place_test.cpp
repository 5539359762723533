#include "core/rename_into_place.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/temp_dir.h"

namespace core {
namespace {

namespace fs = std::filesystem;

class RenameIntoPlaceTest : public ::testing::Test {
 protected:
  RenameIntoPlaceTest() { fs::create_directory(trash); }
  static void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A trash that takes each file under a number of its own.
  TrashOutcome toTrash(const fs::path& path) {
    fs::rename(path, trash / std::to_string(trashed++));
    return {TrashOutcome::Place::Trash, {}, {}};
  }

  testing_support::TempDir dir;
  const fs::path trash = dir / "trash";
  const fs::path temporary = dir / ".1.nc.partial";
  const fs::path target = dir / "1.nc";
  int trashed = 0;
};

// Whatever is at the target when the new file takes its name has gone to the trash: an earlier
// file, and files another program puts there meanwhile, however often.
TEST_F(RenameIntoPlaceTest, EveryFileFoundAtTheTargetGoesToTheTrashFirst) {
  struct Case {
    const char* name;
    int putMeanwhile;  // files another program puts at the target after each trashing
    bool placed;
  };
  for (const Case& c :
       {Case{"an empty place", 0, true}, Case{"one intruder", 1, true},
        Case{"three intruders", 3, true}, Case{"no end of intruders", 100, false}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(trash);
    fs::create_directory(trash);
    fs::remove(target);
    trashed = 0;
    put(temporary, "new");
    put(target, "earlier");
    int intruders = 0;
    const Placement placed = renameIntoPlace(temporary, target, [&](const fs::path& path) {
      TrashOutcome outcome = toTrash(path);
      if (intruders < c.putMeanwhile) put(target, "intruder " + std::to_string(intruders++));
      return outcome;
    });
    EXPECT_EQ(placed.status.ok(), c.placed) << placed.status.reason();
    // Nothing was lost: the earlier file and every intruder are in the trash or at the target.
    const int found = trashed + (fs::exists(target) ? 1 : 0) + (fs::exists(temporary) ? 1 : 0);
    EXPECT_EQ(found, 2 + intruders);
    if (c.placed) {
      EXPECT_EQ(read(target), "new");
      EXPECT_FALSE(fs::exists(temporary));
      EXPECT_EQ(trashed, 1 + intruders);
    } else {
      EXPECT_TRUE(fs::exists(temporary));  // the caller's to remove
    }
    fs::remove(temporary);
  }
}

TEST_F(RenameIntoPlaceTest, AFileThatCannotLeaveStopsTheRenameAndStays) {
  put(temporary, "new");
  put(target, "earlier");
  const Placement placed = renameIntoPlace(temporary, target, [](const fs::path&) {
    return TrashOutcome{TrashOutcome::Place::Nowhere, {}, "the trash is full"};
  });
  EXPECT_FALSE(placed.status);
  EXPECT_NE(placed.status.reason().find("the trash is full"), std::string::npos);
  ASSERT_TRUE(placed.earlier);
  EXPECT_EQ(placed.earlier->place, TrashOutcome::Place::Nowhere);
  EXPECT_EQ(read(target), "earlier");
  EXPECT_EQ(read(temporary), "new");
}

TEST_F(RenameIntoPlaceTest, AFileKeptBesideIsTheOneTold) {
  put(temporary, "new");
  put(target, "earlier");
  bool first = true;
  const Placement placed = renameIntoPlace(temporary, target, [&](const fs::path& path) {
    if (!first) return toTrash(path);
    first = false;
    fs::rename(path, dir / "1.nc.backup");
    put(target, "intruder");
    return TrashOutcome{TrashOutcome::Place::Beside, dir / "1.nc.backup", "no trash"};
  });
  ASSERT_TRUE(placed.status);
  ASSERT_TRUE(placed.earlier);
  EXPECT_EQ(placed.earlier->place, TrashOutcome::Place::Beside);
  EXPECT_EQ(read(target), "new");
  EXPECT_EQ(read(dir / "1.nc.backup"), "earlier");
  EXPECT_EQ(read(trash / "0"), "intruder");
}

}  // namespace
}  // namespace core
