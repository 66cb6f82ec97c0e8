// Shared by the converter tests: a scratch folder, small Part 21 files written into it, and a
// converter core on the scripted platform.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "converter/parvane.h"
#include "part21/linefeedcache.h"
#include "support/fakeplatform.h"

namespace quorvel::testing {

class ConvertFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("parvane-" + std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "prog");
    parvane.state.ProgramDir = (dir / "prog").string();
    platform.currentDirectory = dir.string();
    SetOptions(false, false, true, false);  // as the window starts
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // The line-feed copy of a file of the scratch folder, in the cache folder.
  std::string CopyOf(const std::string& name) {
    return PlaceOfLineFeedCopy(platform, Path(name)).copy;
  }

  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A Part 21 file with CR LF line ends around the given data lines.
  std::string WriteStep(const std::string& name, const std::vector<std::string>& data) {
    std::string text = "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n";
    for (const std::string& l : data) text += l + "\r\n";
    text += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    WriteBytes(Path(name), text);
    return Path(name);
  }

  void SetOptions(bool merge, bool comments, bool keepSpaces, bool styles) {
    parvane.chkLineFeed_Click(merge);
    parvane.window.controls["chkComments"].checked = comments;
    parvane.window.controls["chkSpaces"].checked = keepSpaces;
    parvane.window.controls["chkStyles"].checked = styles;
  }

  // The document lines between <BODY> and the footer rule.
  static std::vector<std::string> BodyLines(const std::string& html) {
    std::vector<std::string> lines;
    std::size_t at = html.find("<BODY>\r\n");
    if (at == std::string::npos) return lines;
    at += 8;
    for (std::size_t end; (end = html.find("\r\n", at)) != std::string::npos; at = end + 2) {
      std::string l = html.substr(at, end - at);
      if (l.rfind("<HR NOSHADE", 0) == 0) break;
      lines.push_back(l);
    }
    return lines;
  }

  // Loads and converts the data lines; the converted data lines (header lines dropped).
  std::vector<std::string> Convert(const std::vector<std::string>& data) {
    const std::string path = WriteStep("in.stp", data);
    EXPECT_TRUE(parvane.OpenFileForConversion(path)) << platform.OnlyMessage();
    EXPECT_EQ(parvane.ConvertToHtml(), ConversionResult::Done);
    std::vector<std::string> lines = BodyLines(ReadBytes(path + ".htm"));
    if (lines.size() < 6) return lines;
    return std::vector<std::string>(lines.begin() + 4, lines.end() - 2);
  }

  std::filesystem::path dir;
  FakePlatform platform;
  Parvane parvane{platform};
};

}  // namespace quorvel::testing
