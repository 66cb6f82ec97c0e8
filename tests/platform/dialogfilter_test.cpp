// Dialog filters: the entries of the procedures' filter texts and patterns of any letter case.
#include "platform/dialogfilter.h"

#include <gtest/gtest.h>

#include "part21/stepfileloader.h"

namespace quorvel {
namespace {

TEST(DialogFilter, EntriesOfTheStepFileFilter) {
  const std::vector<DialogFilterEntry> entries = ParseDialogFilter(kStepFileFilter);
  ASSERT_EQ(entries.size(), 6u);
  // First one entry for every Part 21 file, then the entries of old.
  EXPECT_EQ(entries[0].description, "*.stp *.step *.p21 *.ifc (Part 21 File)");
  EXPECT_EQ(entries[0].patterns, (std::vector<std::string>{"*.STP", "*.STEP", "*.P21", "*.IFC"}));
  EXPECT_EQ(entries[1].description, "*.stp (STEP File)");
  EXPECT_EQ(entries[1].patterns, std::vector<std::string>{"*.STP"});
  EXPECT_EQ(entries[4].description, "*.dos (DOS-formatted File)");
  EXPECT_EQ(entries[5].patterns, std::vector<std::string>{"*.*"});
  EXPECT_TRUE(ParseDialogFilter("").empty());
  EXPECT_EQ(ParseDialogFilter("odd|").size(), 1u);
}

TEST(DialogFilter, AnyCasePatterns) {
  const std::pair<const char*, const char*> cases[] = {
      {"*.STP", "*.[sS][tT][pP]"},
      {"*.p21", "*.[pP]21"},
      {"*.*", "*"},
      {"*", "*"},
  };
  for (const auto& [pattern, anyCase] : cases) EXPECT_EQ(AnyCasePattern(pattern), anyCase);
}

}  // namespace
}  // namespace quorvel
