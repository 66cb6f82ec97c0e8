/*
 * Checks LineReader, which hands out the lines of a file through a buffer of fixed size. A
 * carriage return ends a line and takes a directly following line feed with it, while any other
 * line feed stays in the text. The reader can also watch for such bare line feeds, which the tests
 * switch on between Open and the first ReadLine. HasBareLineFeed, the test for one block, is
 * checked separately against a plain loop.
 */
#include "part21/linereader.h"

#include <gtest/gtest.h>

#include <random>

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
  // The explicit lengths keep the zero byte in the strings; the reader treats it as an ordinary
  // character of the line.
  EXPECT_EQ(AllLines(dir.Write("e", std::string("a\0b\r", 4))), (L{std::string("a\0b", 3)}));
}

TEST(LineReader, LineEndSplitAcrossBufferRefill) {
  testing::TempDir dir;
  std::string first(LineReader::kBufferSize - 1, 'x');  // the carriage return ends the first buffer
  const auto lines = AllLines(dir.Write("big", first + "\r\nsecond\r\n"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), first.size());
  // The line feed is the first byte after the refill and still belongs to the line end before it,
  // so it must neither open this line nor yield an empty one.
  EXPECT_EQ(lines[1], "second");
  // Lines longer than what is left in the buffer, or than the buffer itself, come whole.
  const std::string a(LineReader::kBufferSize + 5000, 'a'), b(3 * LineReader::kBufferSize, 'b');
  EXPECT_EQ(AllLines(dir.Write("long", "s\r" + a + "\r\n" + b + "\rt")),
            (std::vector<std::string>{"s", a, b, "t"}));
}

// Watching for line feeds without a carriage return before them, across buffer refills.
TEST(LineReader, SeesBareLineFeeds) {
  testing::TempDir dir;
  const std::string block(LineReader::kBufferSize, 'x');
  const struct {
    const char* name;
    std::string bytes;
    bool bare;
  } cases[] = {
      {"CR LF only", "a\r\nb\r\n", false},
      {"carriage returns only", "a\rb\r", false},
      {"line feed first", "\na\r\n", true},
      {"line feed inside a line", "a\r\nb\nc\r\n", true},
      {"line feed at the end", "a\r\n\n", true},
      {"CR LF across a refill", block.substr(1) + "\r\nb\r\n", false},
      {"bare line feed right after a refill", block + "\nb\r\n", true},
      {"bare line feed far into the file", block + block + "b\r\n\nc", true},
  };
  for (const auto& c : cases) {
    LineReader reader;
    ASSERT_TRUE(reader.Open(dir.Write("f", c.bytes)));
    reader.WatchForBareLineFeeds();
    std::string line;
    // The lines themselves do not matter; reading to the end lets the watch see the whole file.
    while (reader.ReadLine(line)) {
    }
    EXPECT_EQ(reader.SawBareLineFeed(), c.bare) << c.name;
  }
}

// The block test, sixteen characters at a time, against a look at every character.
TEST(LineReader, BareLineFeedInABlockAsEachCharacterShowsIt) {
  std::mt19937 random(5);
  // The fixed seed repeats the same blocks in every run. Lengths from 0 to 49 cover the empty
  // block, blocks shorter than sixteen characters and several full steps with a rest.
  for (int round = 0; round < 20000; ++round) {
    std::string block(random() % 50, 'x');
    for (char& c : block) c = "\n\rxxxx"[random() % 6];
    // The character ahead of the block decides whether a line feed at its very start is bare.
    const char before = "\r\nx"[random() % 3];
    bool bare = false;
    for (std::size_t k = 0; k < block.size(); ++k)
      bare = bare || (block[k] == '\n' && (k > 0 ? block[k - 1] : before) != '\r');
    ASSERT_EQ(HasBareLineFeed(block.data(), block.size(), before), bare) << round;
  }
}

}  // namespace
}  // namespace quorvel
