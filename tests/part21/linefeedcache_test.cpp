// The line-feed copy in the cache folder: which files need one, where it goes, and when a copy
// there may be used again.
#include "part21/linefeedcache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/fakeplatform.h"
#include "support/tempfiles.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

TEST(LineFeedCopy, NeededForAnyBareLineFeed) {
  testing::TempDir dir;
  // The signature line takes 15 bytes with its CR LF. With 65520 filler characters the carriage
  // return is byte 65535, the last of the first 64 KiB, and its line feed opens the next block.
  // With 65521 the line feed is again the first byte of the next block, but now follows an "x".
  const struct {
    const char* name;
    std::string bytes;
    bool needed;
  } cases[] = {
      {"all CR LF", "ISO-10303-21;\r\nDATA;\r\n#1=A();\r\n", false},
      {"all bare LF", "ISO-10303-21;\nDATA;\n", true},
      {"first line CR LF, others bare LF", "ISO-10303-21;\r\nDATA;\n#1=A();\n", true},
      {"one bare LF at the very end", "ISO-10303-21;\r\nDATA;\r\n\n", true},
      {"only carriage returns", "ISO-10303-21;\rDATA;\r", true},  // no CR LF at the start
      {"CR LF across a 64 KiB boundary",
       "ISO-10303-21;\r\n" + std::string(65536 - 16, 'x') + "\r\nEND;\r\n", false},
      {"bare LF right after a 64 KiB boundary",
       "ISO-10303-21;\r\n" + std::string(65536 - 15, 'x') + "\nEND;\r\n", true},
  };
  for (const auto& c : cases) {
    const std::string path = dir.Write("f.stp", c.bytes);
    // Only the first 20 bytes are passed along, so a bare line feed further on can be found only
    // by reading the file at the path.
    EXPECT_EQ(NeedsLineFeedCopy(path, c.bytes.substr(0, 20)), c.needed) << c.name;
  }
}

TEST(LineFeedCopy, OnePlacePerSourcePathInTheCacheFolder) {
  testing::FakePlatform platform;
  testing::TempDir dir;
  platform.cacheDirectory = dir.path() + "/cache";
  const LineFeedCopyPlace a = PlaceOfLineFeedCopy(platform, dir.path() + "/x/part.stp");
  const LineFeedCopyPlace b = PlaceOfLineFeedCopy(platform, dir.path() + "/y/part.stp");
  EXPECT_EQ(a.folder, platform.cacheDirectory);
  EXPECT_EQ(fs::path(a.copy).parent_path(), platform.cacheDirectory);
  EXPECT_TRUE(fs::path(a.copy).filename().string().starts_with("part.stp-"));
  // Both sources are called part.stp, so the rest of the copy's name has to come from the folder.
  // Neither source exists here: the place is worked out from the path alone.
  EXPECT_NE(a.copy, b.copy);
  // The path is normalised first, so a detour through ".." leads to the same copy.
  EXPECT_EQ(a.copy, PlaceOfLineFeedCopy(platform, dir.path() + "/x/../x/part.stp").copy);
  EXPECT_EQ(a.record, a.copy + ".source");
}

// A copy is used again only while the file it was made from is unchanged: a file replaced by
// another one, even an older one, is copied anew.
TEST(LineFeedCopy, ReusedOnlyForTheFileItWasMadeFrom) {
  testing::FakePlatform platform;
  testing::TempDir dir;
  const std::string source = dir.Write("u.stp", "ISO-10303-21;\nA;\n");
  const LineFeedCopyPlace place = PlaceOfLineFeedCopy(platform, source);
  // Copies the source as it is at the moment of the call; its length is asked for anew each time
  // because the changes below alter it.
  auto copy = [&] {
    CrLfCopy job;
    job.source = source;
    std::int64_t units = 0;
    return RunCachedCrLfCopy(platform, job, platform.GetFileFacts(source).length, units);
  };
  EXPECT_FALSE(LineFeedCopyIsCurrent(place));
  ASSERT_EQ(copy(), CrLfCopyResult::Done);
  EXPECT_TRUE(LineFeedCopyIsCurrent(place));
  // Each bare line feed becomes CR LF, and one more CR LF ends the copy, which therefore closes
  // with an empty line.
  EXPECT_EQ(dir.Read(place.copy), "ISO-10303-21;\r\nA;\r\n\r\n");

  const auto made = fs::last_write_time(source);
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // Each change breaks one condition for reuse. Writing "B" for "A" keeps the 17 bytes and differs
  // only by its time; "BB" makes 18 bytes and gets the old time back, so only the size can tell.
  const Change changes[] = {
      {"older file of the same size",
       [&] {
         dir.Write("u.stp", "ISO-10303-21;\nB;\n");
         fs::last_write_time(source, made - std::chrono::hours(24));
       }},
      {"same time, other size",
       [&] {
         dir.Write("u.stp", "ISO-10303-21;\nBB;\n");
         fs::last_write_time(source, made);
       }},
      {"copy cut short", [&] { std::ofstream(place.copy, std::ios::binary) << "ISO"; }},
      {"record lost", [&] { fs::remove(place.record); }},
      {"source gone", [&] { fs::remove(source); }},
  };
  for (const Change& c : changes) {
    // Each round starts again from a current copy, otherwise a later change would pass only
    // because an earlier one had already made the copy stale.
    dir.Write("u.stp", "ISO-10303-21;\nA;\n");
    fs::last_write_time(source, made);
    ASSERT_EQ(copy(), CrLfCopyResult::Done);
    ASSERT_TRUE(LineFeedCopyIsCurrent(place));
    c.apply();
    EXPECT_FALSE(LineFeedCopyIsCurrent(place)) << c.name;
  }
}

TEST(LineFeedCopy, FailedCopyLeavesNoRecordBehind) {
  testing::FakePlatform platform;
  testing::TempDir dir;
  const std::string source = dir.Write("u.stp", "ISO-10303-21;\nA;\n");
  const LineFeedCopyPlace place = PlaceOfLineFeedCopy(platform, source);
  CrLfCopy job;
  job.source = source;
  std::int64_t units = 0;
  // The first copy has to succeed so that there is a copy and a record for the cancelled one to
  // remove. 17 is the length of the source in bytes.
  ASSERT_EQ(RunCachedCrLfCopy(platform, job, 17, units), CrLfCopyResult::Done);
  job.afterBlock = [](std::int64_t) { return true; };  // the user cancels the second copy
  EXPECT_EQ(RunCachedCrLfCopy(platform, job, 17, units), CrLfCopyResult::Aborted);
  EXPECT_FALSE(fs::exists(place.copy));
  EXPECT_FALSE(fs::exists(place.record));
  EXPECT_FALSE(LineFeedCopyIsCurrent(place));
}

}  // namespace
}  // namespace quorvel
