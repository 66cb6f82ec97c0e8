// The recent-file list: its order, its stored values and its menu entries.
#include "shell/recentfiles.h"

#include <gtest/gtest.h>

#include "support/fakeplatform.h"

namespace quorvel {
namespace {

using List = std::array<std::string, 4>;

// One row of the reorder table: the four slots before the call, the path being opened and the
// slots afterwards. An empty string stands for an unused slot.
struct ReorderCase {
  const char* name;
  List before;
  std::string opened;
  List after;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ReorderCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReorderCase& c, std::ostream* os) { *os << c.name; }

class RecentFilesOrder : public ::testing::TestWithParam<ReorderCase> {};

TEST_P(RecentFilesOrder, MovesTheOpenedFileToTheTop) {
  const ReorderCase& c = GetParam();
  testing::FakePlatform platform;
  UserSettings s;
  s.RecentFiles = c.before;
  WindowState w;
  LetzteDateienMenü(platform, s, w, c.opened);
  EXPECT_EQ(s.RecentFiles, c.after);
  // Memory and store are checked separately because the call has to update both. The stored names
  // count from 1, the array from 0.
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(platform.settings["Last File " + std::to_string(n)], c.after[n - 1]);
}

// A new path pushes out the last entry, while a known one only shifts the entries above its old
// place: opening "c" moves "a" and "b" down and leaves "d". The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFilesOrder,
    ::testing::Values(
        ReorderCase{"New", {"a", "b", "c", "d"}, "e", {"e", "a", "b", "c"}},
        ReorderCase{"First", {"a", "b", "c", "d"}, "a", {"a", "b", "c", "d"}},
        ReorderCase{"Second", {"a", "b", "c", "d"}, "b", {"b", "a", "c", "d"}},
        ReorderCase{"Third", {"a", "b", "c", "d"}, "c", {"c", "a", "b", "d"}},
        ReorderCase{"Fourth", {"a", "b", "c", "d"}, "d", {"d", "a", "b", "c"}},
        ReorderCase{"IntoEmpty", {"", "", "", ""}, "a", {"a", "", "", ""}},
        ReorderCase{"CaseMatters", {"a.stp", "", "", ""}, "A.stp", {"A.stp", "a.stp", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Thirty characters are shown whole. From 31 on, the last thirty follow "...", so the cut removes
// the start of the path and keeps the file name.
TEST(RecentFileCaption, ShortensFromThirtyOneCharacters) {
  const std::string thirty = "/data/parts/assembly-00001.stp";
  ASSERT_EQ(thirty.size(), 30u);
  EXPECT_EQ(RecentFileCaption(1, thirty), "&1 " + thirty);
  EXPECT_EQ(RecentFileCaption(2, "x" + thirty), "&2 ..." + thirty);
  // Characters, not bytes: "ä" is one character of two bytes.
  const std::string umlaut = "/data/parts/ä" + std::string(17, 'x');
  // The umlaut path has 30 characters in 31 bytes. Keeping the last 30 bytes would lose its
  // leading slash and fail here.
  EXPECT_EQ(RecentFileCaption(3, "/" + umlaut), "&3 ..." + umlaut);
  EXPECT_EQ(RecentFileCaption(4, ""), "&4 ");
}

TEST(RecentFileMenu, StartUpShowsOnlyEntriesWithAPath) {
  testing::FakePlatform platform;
  platform.settings = {{"Last File 1", "/a.stp"}, {"Last File 2", "/b.trl"}};
  UserSettings s;
  WindowState w;
  ReadRecentFiles(platform, s, w);
  EXPECT_TRUE(w.Control("mnuStrich1").visible);
  EXPECT_TRUE(w.Control("mnuLetzteDatei1").visible);
  EXPECT_EQ(w.Control("mnuLetzteDatei2").caption, "&2 /b.trl");
  EXPECT_FALSE(w.Control("mnuLetzteDatei3").visible);
  EXPECT_FALSE(w.Control("mnuLetzteDatei4").visible);

  testing::FakePlatform empty;
  WindowState w2;
  // The settings still hold the two paths of the first read, so reading an empty store has to
  // clear them. Otherwise "/a.stp" would turn up in the second entry after the next call.
  ReadRecentFiles(empty, s, w2);
  EXPECT_FALSE(w2.Control("mnuStrich1").visible);
  EXPECT_FALSE(w2.Control("mnuLetzteDatei1").visible);

  LetzteDateienMenü(empty, s, w2, "/c.stp");
  EXPECT_TRUE(w2.Control("mnuStrich1").visible);
  EXPECT_TRUE(w2.Control("mnuLetzteDatei1").visible);
  EXPECT_FALSE(w2.Control("mnuLetzteDatei2").visible);
}

TEST(RecentFileMenu, DiagramFilesAreKnownByTheirExactEnding) {
  EXPECT_TRUE(IsDiagramFilePath("/d/x.trl"));
  EXPECT_TRUE(IsDiagramFilePath("/d/x.TRL"));
  EXPECT_FALSE(IsDiagramFilePath("/d/x.stp"));
}

}  // namespace
}  // namespace quorvel
