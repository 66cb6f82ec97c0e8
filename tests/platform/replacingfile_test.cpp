// A file replaced as a whole: the old file stays until every byte of the new one reached the
// disk, each failure names the file and its cause, each writer has a temporary file of its own,
// and what a killed writer left beside the target goes with the next write.
#include "platform/replacingfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "support/tempfiles.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Calls that fail as a full disk does, each at its own step.
std::size_t WriteHalf(const void* data, std::size_t size, std::FILE* file) {
  const std::size_t written = std::fwrite(data, 1, size / 2, file);
  errno = ENOSPC;
  return written;
}
int FailFlush(std::FILE*) {
  errno = ENOSPC;
  return EOF;
}
int FailSync(std::FILE*) {
  errno = EIO;
  return -1;
}
int FailClose(std::FILE* file) {
  std::fclose(file);
  errno = EDQUOT;
  return EOF;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplacingFile, AFailingStepLeavesTheOldFileAndSaysWhy) {
  const FileCalls& system = SystemFileCalls();
  const struct {
    const char* step;
    FileCalls calls;
    const char* cause;
  } cases[] = {
      {"write", {WriteHalf, system.flush, system.sync, system.close}, "No space left on device"},
      {"flush", {system.write, FailFlush, system.sync, system.close}, "No space left on device"},
      {"sync", {system.write, system.flush, FailSync, system.close}, "Input/output error"},
      {"close", {system.write, system.flush, system.sync, FailClose}, "Disk quota exceeded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    testing::TempDir dir;
    const std::string target = dir.Write("drawing.svg", "old drawing");
    ScopedFileCalls fullDisk(c.calls);
    EXPECT_EQ(ReplaceFileWith(target, std::string(10000, 'x')), target + ": " + c.cause);
    EXPECT_EQ(dir.Read(target), "old drawing");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"drawing.svg"});
  }
  testing::TempDir dir;
  const std::string target = dir.Write("drawing.svg", "old drawing");
  EXPECT_EQ(ReplaceFileWith(target, "new drawing"), "");
  EXPECT_EQ(dir.Read(target), "new drawing");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"drawing.svg"});
}

TEST(ReplacingFile, TargetsThatCannotBeWrittenAreNamedWithTheCause) {
  testing::TempDir dir;
  fs::create_directory(dir.path() + "/folder.svg");
  const struct {
    std::string target;
    const char* cause;
  } cases[] = {
      {dir.path() + "/folder.svg", "Is a directory"},
      {dir.path() + "/missing/d.svg", "No such file or directory"},
  };
  for (const auto& c : cases) {
    ReplacingFile file;
    EXPECT_FALSE(file.Open(c.target));
    EXPECT_EQ(file.Error(), c.target + ": " + c.cause);
    EXPECT_EQ(file.Cause(), c.cause);
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"folder.svg"});
}

// Two windows closing at once write the same file: neither takes the other's temporary file.
TEST(ReplacingFile, EachWriterHasItsOwnTemporaryFile) {
  testing::TempDir dir;
  const std::string target = dir.path() + "/label_database.csv";
  ReplacingFile first, second;
  ASSERT_TRUE(first.Open(target));
  ASSERT_TRUE(second.Open(target));
  EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
  EXPECT_TRUE(second.Write("second"));
  EXPECT_TRUE(first.Write("first"));
  EXPECT_TRUE(second.Commit());
  EXPECT_TRUE(first.Commit());
  EXPECT_EQ(dir.Read(target), "first");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"label_database.csv"});
}

// A killed run's temporary file holds no lock and goes; one being written stays; other files of
// similar names are not touched.
TEST(ReplacingFile, TheNextWriterRemovesWhatAKilledOneLeft) {
  testing::TempDir dir;
  const std::string target = dir.Write("a.htm", "old");
  dir.Write("a.htm.0a1b2c.part", std::string(1000, 'k'));
  dir.Write("a.htm.part", "not ours");
  dir.Write("a.htm.0A1B2C.part", "not ours");
  dir.Write("b.htm.0a1b2c.part", "another target's");
  ReplacingFile running;
  ASSERT_TRUE(running.Open(target));
  const std::string runningName = fs::path(running.TemporaryPath()).filename().string();

  EXPECT_EQ(ReplaceFileWith(target, "new"), "");
  EXPECT_EQ(dir.Read(target), "new");
  std::vector<std::string> expected = {"a.htm", "a.htm.0A1B2C.part", "a.htm.part",
                                       "b.htm.0a1b2c.part", runningName};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir.path()), expected);
  EXPECT_TRUE(running.Write("newer"));
  EXPECT_TRUE(running.Commit());
  EXPECT_EQ(dir.Read(target), "newer");
}

TEST(ReplacingFile, TemporaryNames) {
  EXPECT_TRUE(IsTemporaryNameFor("x.htm.00ff9a.part", "x.htm"));
  for (const char* other : {"x.htm.part", "x.htm.00ff9.part", "x.htm.00ff9g.part",
                            "x.htm.00FF9A.part", "y.htm.00ff9a.part", "x.htm.00ff9a.partx"})
    EXPECT_FALSE(IsTemporaryNameFor(other, "x.htm")) << other;
}

}  // namespace
}  // namespace quorvel
