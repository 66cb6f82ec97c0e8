/*
 * Runs SaveTrlCommand on real files in a temporary folder, first with outputs it must refuse and
 * then on a round trip through the diagram format. One Part 21 text is written with both LF and
 * CRLF line ends. The refusal rows share one platform and one folder, so their order matters: the
 * last row relies on a file left by the row above it.
 */
#include "shell/savetrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "part21/linefeedcache.h"
#include "support/fakeplatform.h"
#include "support/stepfixture.h"
#include "support/tempfiles.h"

namespace quorvel::testing {
namespace {

// Binary mode keeps carriage returns as they are, which the byte comparisons below depend on.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `--save-trl` never writes over the Part 21 file it reads, its line-feed copy or a link to
// either; a diagram file it wrote reads back and is written again byte for byte.
TEST(SaveTrl, WritesTheDiagramFileButNeverOverItsInput) {
  namespace fs = std::filesystem;
  FakePlatform platform;
  TempDir dir;
  platform.cacheDirectory = dir.path() + "/cache";
  const std::string data = "DATA;\n#1=PRODUCT('p',#2);\n#2=CONTEXT('c');\nENDSEC;\n";
  const std::string unix = dir.Write(
      "u.stp", "ISO-10303-21;\nHEADER;\nFILE_NAME('u');\nENDSEC;\n" + data + "END-ISO-10303-21;\n");
  std::string crlf = Read(unix);
  // Inserting at p pushes the line feed to p + 1, so the search resumes at p + 2. Resuming at p +
  // 1 would find the same line feed for ever.
  for (std::size_t p = 0; (p = crlf.find('\n', p)) != std::string::npos; p += 2)
    crlf.insert(p, "\r");
  const std::string step = dir.Write("a.stp", crlf);
  fs::create_symlink(step, dir.path() + "/link.stp");

  // Only the path is worked out here, and the cache directory must be set before that.
  const std::string copy = PlaceOfLineFeedCopy(platform, unix).copy;
  const struct {
    std::string input, output;
  } refused[] = {
      {step, step},
      {step, dir.path() + "/link.stp"},
      {dir.path() + "/link.stp", step},
      {unix, unix},
      {unix, copy},  // made by the case before
  };
  for (const auto& c : refused) {
    // The exit code alone would not show that the output was left untouched, so its content is
    // compared as well.
    const std::string before = Read(c.output);
    platform.messages.clear();
    EXPECT_EQ(SaveTrlCommand(platform, c.input, c.output), 1) << c.input << " " << c.output;
    EXPECT_EQ(Read(c.output), before) << c.output;
    EXPECT_NE(
        platform.messages.back().text.find(c.output + ": this is the STEP file that was read"),
        std::string::npos)
        << platform.messages.back().text;
  }

  const std::string trl = dir.path() + "/a.trl", again = dir.path() + "/again.trl";
  EXPECT_EQ(SaveTrlCommand(platform, step, trl), 0);
  EXPECT_EQ(SaveTrlCommand(platform, trl, again), 0);
  EXPECT_EQ(Read(again), Read(trl));
  // Two lines of 11 bytes, each counting its CRLF, plus the three of "1.2" make 25.
  EXPECT_EQ(Read(trl).substr(0, 25), "Trellith;\r\nMetaData;\r\n1.2");
}

}  // namespace
}  // namespace quorvel::testing
