#include "part21/unix2dos.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "part21/linefeedcache.h"
#include "support/stepfixture.h"

namespace quorvel {
namespace {

struct Conversion : ::testing::Test, testing::StepFixture {
  // Converts the given bytes and returns the copy's bytes; the copy is in the cache folder.
  std::string Convert(const std::string& input) {
    std::string path = dir.Write("in.stp", input);
    EXPECT_TRUE(Unix2Dos(session, path));
    EXPECT_EQ(path, PlaceOfLineFeedCopy(platform, dir.path() + "/in.stp").copy);
    EXPECT_EQ(std::filesystem::path(path).parent_path(), platform.CacheDirectory());
    return dir.Read(path);
  }
};

TEST_F(Conversion, JoinsRecordsAndEndsLinesWithCarriageReturns) {
  const struct {
    const char* name;
    std::string input, output;
  } cases[] = {
      {"split record", "#1=A(1,\n2);\n", "#1=A(1,2);\r\n\r\n"},
      {"no final line feed", "A;\nB;", "A;\r\nB;\r\n"},
      {"text after the last line feed", "A;\nrest", "A;\r\nrest\r\n"},
      {"empty line between records", "A;\n\nB;\n", "A;\r\n\r\nB;\r\n\r\n"},
      // Text of an unfinished record is kept, not dropped.
      {"empty line inside a record", "#1=A(1,\n\n2);\n", "#1=A(1,2);\r\n\r\n"},
      {"record never ended", "A;\n#1=B(1,\n2", "A;\r\n#1=B(1,2\r\n"},
      {"empty input", "", "\r\n"},
      // Lines that end with carriage return + line feed already stay as they are.
      {"first line ends with CR LF", "A;\r\n#1=B(1,\n2);\n", "A;\r\n#1=B(1,2);\r\n\r\n"},
      {"CR LF inside a record ends it", "#1=A(1,\r\n2);\n", "#1=A(1,\r\n2);\r\n\r\n"},
      {"empty CR LF line", "A;\r\n\r\nB;\n", "A;\r\n\r\nB;\r\n\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Convert(c.input), c.output) << c.name;
  std::filesystem::directory_iterator files(dir.path());
  EXPECT_EQ(std::distance(files, {}), 1) << "nothing is written next to the file";
  EXPECT_EQ(session.op.OperationMode, "");
  EXPECT_EQ(session.op.UnitsDone, 0);
}

TEST_F(Conversion, ExactBlockSizes) {
  std::string input(2047, 'x');
  input += '\n';  // 2048 bytes: two full blocks and an empty rest
  EXPECT_EQ(Convert(input), std::string(2047, 'x') + "\r\n");
  EXPECT_EQ(window.panels["Status"], "Writing DOS file...");
}

TEST_F(Conversion, CopyThatCannotBeWrittenIsReportedInItsOwnWords) {
  // A cache folder below a file cannot be made.
  platform.cacheDirectory = dir.Write("plain-file", "x") + "/cache";
  std::string path = dir.Write("in.stp", "A;\n");
  EXPECT_FALSE(Unix2Dos(session, path));
  EXPECT_EQ(path, dir.path() + "/in.stp");
  EXPECT_EQ(platform.OnlyMessage(),
            "The file has Unix-type line feeds and must be copied with DOS line feeds before it "
            "is read, but the copy cannot be written to the cache folder " +
                platform.cacheDirectory +
                ". Please make sure that you have write access to it and that its disk is not "
                "full.");
  EXPECT_EQ(platform.messages[0].title, "Trellith");
  EXPECT_EQ(session.op.OperationMode, "");
}

}  // namespace
}  // namespace quorvel
