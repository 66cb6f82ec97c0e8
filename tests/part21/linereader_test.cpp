#include "part21/linereader.h"

#include <gtest/gtest.h>

#include "support/tempfiles.h"

namespace quorvel {
namespace {

std::vector<std::string> AllLines(const std::string& path) {
  LineReader reader;
  EXPECT_TRUE(reader.Open(path));
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

TEST(LineReader, LineEndsAtCarriageReturnOnly) {
  testing::TempDir dir;
  using L = std::vector<std::string>;
  EXPECT_EQ(AllLines(dir.Write("a", "a\r\nb\rc\nd\r\n")), (L{"a", "b", "c\nd"}));
  EXPECT_EQ(AllLines(dir.Write("b", "last without end")), (L{"last without end"}));
  EXPECT_EQ(AllLines(dir.Write("c", "\r\n\r\nx")), (L{"", "", "x"}));
  EXPECT_EQ(AllLines(dir.Write("d", "")), L{});
  EXPECT_EQ(AllLines(dir.Write("e", std::string("a\0b\r", 4))), (L{std::string("a\0b", 3)}));
}

TEST(LineReader, LineEndSplitAcrossBufferRefill) {
  testing::TempDir dir;
  std::string first((1 << 16) - 1, 'x');  // the carriage return ends the first buffer
  const auto lines = AllLines(dir.Write("big", first + "\r\nsecond\r\n"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), first.size());
  EXPECT_EQ(lines[1], "second");
  // Lines longer than what is left in the buffer, or than the buffer itself, come whole.
  const std::string a(70000, 'a'), b(200000, 'b');
  EXPECT_EQ(AllLines(dir.Write("long", "s\r" + a + "\r\n" + b + "\rt")),
            (std::vector<std::string>{"s", a, b, "t"}));
}

}  // namespace
}  // namespace quorvel
