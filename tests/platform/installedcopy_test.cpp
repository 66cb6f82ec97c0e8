#include "platform/installedcopy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fakeplatform.h"
#include "support/tempfiles.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

struct InstalledCopyTest : ::testing::Test {
  testing::TempDir installed, user;
  testing::FakePlatform platform;
  InstalledCopyTest() { platform.installedDataDirectory = installed.path(); }
  std::string Target() const { return user.path() + "/manual.pdf"; }
};

TEST_F(InstalledCopyTest, TheFirstStartCopiesAndAnUpdateRenews) {
  installed.Write("manual.pdf", "first edition");
  ASSERT_TRUE(RenewInstalledCopy(platform, user.path(), "manual.pdf"));
  EXPECT_EQ(user.Read(Target()), "first edition");

  // The same file again: the copy is left alone (its time stays).
  const auto kept = fs::last_write_time(Target());
  ASSERT_TRUE(RenewInstalledCopy(platform, user.path(), "manual.pdf"));
  EXPECT_EQ(fs::last_write_time(Target()), kept);

  // An update of another size, and one of the same size but newer than the copy.
  installed.Write("manual.pdf", "second, longer edition");
  ASSERT_TRUE(RenewInstalledCopy(platform, user.path(), "manual.pdf"));
  EXPECT_EQ(user.Read(Target()), "second, longer edition");
  installed.Write("manual.pdf", "third!, longer edition");
  fs::last_write_time(installed.path() + "/manual.pdf", fs::last_write_time(Target()) +
                                                            std::chrono::hours(1));
  ASSERT_TRUE(RenewInstalledCopy(platform, user.path(), "manual.pdf"));
  EXPECT_EQ(user.Read(Target()), "third!, longer edition");
}

TEST_F(InstalledCopyTest, NothingInstalledLeavesTheFolderAsItIs) {
  ASSERT_TRUE(RenewInstalledCopy(platform, user.path(), "manual.pdf"));
  platform.installedDataDirectory.clear();
  installed.Write("manual.pdf", "x");
  ASSERT_TRUE(RenewInstalledCopy(platform, user.path(), "manual.pdf"));
  EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(InstalledCopyTest, AFolderThatCannotTakeTheCopySaysSo) {
  installed.Write("manual.pdf", "x");
  user.Write("blocked", "a file, not a folder");
  EXPECT_FALSE(RenewInstalledCopy(platform, user.path() + "/blocked", "manual.pdf"));
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// The Homepage entries and the logo: a configured web page, else the manual, else the README
// installed with the programs, else nothing.
TEST_F(InstalledCopyTest, HomepageOpensThePageTheManualOrTheReadme) {
  const std::string manual = user.path() + "/Manual.pdf";
  EXPECT_EQ(HomepageTarget(platform, manual), "");
  const std::string readme = installed.Write("README.md", "# read me");
  EXPECT_EQ(HomepageTarget(platform, manual), readme);
  user.Write("Manual.pdf", "%PDF");
  EXPECT_EQ(HomepageTarget(platform, manual), manual);
  platform.settings["Homepage"] = "https://tools.example/";
  EXPECT_EQ(HomepageTarget(platform, manual), "https://tools.example/");
}

}  // namespace
}  // namespace quorvel
