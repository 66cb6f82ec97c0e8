#include "platform/textlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace quorvel {
namespace {

using Strings = std::vector<std::string>;

TEST(TextList, EntriesReadBackInOrderAndAsARange) {
  TextList list{"#1=A", "", "#12=LONGER_NAME"};
  list.push_back("#3", "=", "B");
  EXPECT_EQ(list, (Strings{"#1=A", "", "#12=LONGER_NAME", "#3=B"}));
  EXPECT_EQ(list.front(), "#1=A");
  EXPECT_EQ(list.back(), "#3=B");
  const auto found = std::find(list.begin(), list.end(), std::string("#12=LONGER_NAME"));
  EXPECT_EQ(found - list.begin(), 2);
  EXPECT_EQ(Strings(list.begin(), list.end()).size(), 4u);
  list = {"x"};
  EXPECT_EQ(list, (Strings{"x"}));
  list.clear();
  EXPECT_TRUE(list.empty());
}

// A list filled in one go replaces what it held and behaves like one built entry by entry.
TEST(TextList, FilledInOneGoLikeEntryByEntry) {
  const Strings numbers{"#1", "#2", "", "#40"}, names{"A", "", "", "LONGER_NAME"};
  TextList list{"old", "entries"};
  list.Fill(numbers.size(), [&](std::size_t k) {
    return std::array<std::string_view, 3>{numbers[k], numbers[k].empty() ? "" : "=", names[k]};
  });
  EXPECT_EQ(list, (Strings{"#1=A", "#2=", "", "#40=LONGER_NAME"}));
  list.erase(0);
  list.push_back("#5", "=", "C");
  EXPECT_EQ(list, (Strings{"#2=", "", "#40=LONGER_NAME", "#5=C"}));
  list.Fill(0, [](std::size_t) { return std::array<std::string_view, 3>{}; });
  EXPECT_TRUE(list.empty());
}

// Entries taken out one by one and put back, as placing boxes and clearing the diagram do,
// leave the other entries intact however often it happens (the buffer is rewritten on the way).
TEST(TextList, RemovingAndAddingKeepsTheOtherEntries) {
  TextList list;
  Strings expected;
  for (int k = 0; k < 2000; ++k) {
    expected.push_back("#" + std::to_string(k) + "=ENTITY_" + std::string(k % 7, 'X'));
    list.push_back(expected.back());
  }
  for (int round = 0; round < 50; ++round) {
    Strings removed;
    for (int k = 0; k < 1500; ++k) {
      const std::size_t at = static_cast<std::size_t>(k * 7 + round) % list.size();
      removed.emplace_back(list[at]);
      list.erase(at);
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
    }
    for (const std::string& entry : removed) {
      list.push_back(entry);
      expected.push_back(entry);
    }
    ASSERT_EQ(list, expected) << "round " << round;
  }
  TextList fresh;
  for (const std::string& entry : expected) fresh.push_back(entry);
  EXPECT_EQ(list, fresh);
}

// A window tells by the generation whether the list it shows is still the list: every change
// gives a new one, and so does every copy.
TEST(TextList, EveryChangeGivesANewGeneration) {
  TextList list{"#1=A", "#2=B"};
  std::vector<std::uint64_t> seen{list.Generation()};
  EXPECT_EQ(list.Generation(), seen.back());
  auto changed = [&] {
    const bool fresh = std::find(seen.begin(), seen.end(), list.Generation()) == seen.end();
    seen.push_back(list.Generation());
    return fresh;
  };
  list.push_back("#3=C");
  EXPECT_TRUE(changed());
  list.erase(0);
  EXPECT_TRUE(changed());
  list.Fill(2, [](std::size_t) { return std::array<std::string_view, 3>{"#1", "=", "A"}; });
  EXPECT_TRUE(changed());
  list = TextList{"#1=A", "#1=A"};  // the same entries again, as another list
  EXPECT_TRUE(changed());
  TextList copy = list;
  EXPECT_EQ(copy, list);
  EXPECT_NE(copy.Generation(), list.Generation());
  list.clear();
  EXPECT_TRUE(changed());
  list = std::move(copy);
  EXPECT_TRUE(changed());
  EXPECT_TRUE(copy.empty());
}

}  // namespace
}  // namespace quorvel
