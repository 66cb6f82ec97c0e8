// The label database in the program's start-up and shutdown: where it lives on a first start,
// the start-up problem report, and the file left alone after a start-up that read it in part.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/frmhaupt.h"
#include "support/fakeplatform.h"
#include "support/tempfiles.h"

namespace quorvel {
namespace {

const std::string kHeader = "source_item;target_item;rank;label;is_mandatory\r\n";

struct SplashRecord : ShellView {
  std::vector<std::pair<std::string, int>> statuses;
  void SplashStatus(const std::string& text, int color) override {
    statuses.emplace_back(text, color);
  }
};

struct LabelStartup : ::testing::Test {
  testing::TempDir dir;
  testing::FakePlatform platform;
  SplashRecord view;
  frmHaupt core{platform, view};
  LabelStartup() {
    platform.currentDirectory = dir.path() + "/work";
    platform.appDataDirectory = dir.path() + "/data";
    platform.settings["ShowTips"] = "False";
  }
};

TEST_F(LabelStartup, FirstStartWritesTheStarterDatabaseIntoTheDataFolder) {
  core.Form_Load("");
  EXPECT_EQ(core.settings.DiagramDir, dir.path() + "/data");
  EXPECT_GT(core.labelDatabase.LabelDatabaseCount(), 150);
  EXPECT_EQ(view.statuses.back(),
            std::make_pair(std::string("Startup completed successfully."), -1));
  EXPECT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
  EXPECT_FALSE(dir.Exists(dir.path() + "/work/label_database.csv"));
}

// Whatever stops the reading (a bad line, a folder in the file's place) is the start-up problem:
// the splash reports it with the file and why, and shutdown leaves the file alone.
TEST_F(LabelStartup, ADatabaseReadInPartOrNotAtAllIsReportedAndLeftAlone) {
  platform.settings["DiagramDir"] = dir.path();
  const std::string path = dir.path() + "/label_database.csv";
  const std::string file = kHeader + "A;B;1;kept;True\r\nA;B;x;broken;True\r\nC;D;1;later;True\r\n";
  const struct {
    const char* name;
    bool folder;
    std::string why;
  } cases[] = {
      {"a bad line", false, "line 3 could not be read: A;B;x;broken;True"},
      {"a folder", true, "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(path);
    if (c.folder)
      std::filesystem::create_directory(path);
    else
      dir.Write("label_database.csv", file);
    platform.messages.clear();
    frmHaupt program{platform, view};
    program.Form_Load("");
    EXPECT_EQ(view.statuses.back(), std::make_pair(std::string("Problems during Startup."), 255));
    EXPECT_EQ(platform.OnlyMessage(),
              "There were problems importing the Label Database. Please check that the file "
              "\"label_database.csv\" is present in the installation directory, and that you have "
              "read access to it. If this message keeps appearing, please contact the program's "
              "homepage.\n\n" +
                  path + ": " + c.why);

    platform.messages.clear();
    program.Form_Unload();
    if (!c.folder) {
      EXPECT_EQ(dir.Read(path), file);
    }
    EXPECT_EQ(std::filesystem::is_directory(path), c.folder);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find("left unchanged"), std::string::npos);
  }
}

}  // namespace
}  // namespace quorvel
