/*
 * Runs the statistics command on a small STEP file written to a temporary folder and compares its
 * text and JSON output, its return code and the messages it leaves on the fake platform. The one
 * input is built to hold a complex record, a dangling reference and a duplicate name at once, so
 * both output forms are checked against the same counts. The string quoting that the JSON relies
 * on is tested separately with raw bytes.
 */
#include "shell/statscommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/fakeplatform.h"
#include "support/tempfiles.h"

namespace quorvel::testing {
namespace {

TEST(StatsCommand, PrintsTextOrJsonAndRefusesWhatTheLoaderRefuses) {
  FakePlatform platform;
  TempDir dir;
  platform.cacheDirectory = dir.path() + "/cache";
  // #1 refers to #2 and #9; #9 is never defined and so dangles, while #2 is defined twice. Three
  // records therefore count as three instances, although there are only two distinct names.
  const std::string file =
      dir.Write("s.stp", StepText({"ISO-10303-21;", "HEADER;", "FILE_NAME('s');", "ENDSEC;",
                                   "DATA;", "#1=PRODUCT('p',#2,#9);", "#2=(A()B());",
                                   "#2=CONTEXT();", "ENDSEC;", "END-ISO-10303-21;"}));
  std::ostringstream text;
  EXPECT_EQ(StatsCommand(platform, file, false, text), 0);
  for (const char* line : {"Instances: 3\n", "References: 2\n", "Dangling references: 1\n",
                           "Duplicate instance names: 1\n", "         1  A,B  (complex)\n",
                           "  #9  1  #1\n", "  #2  2\n"})
    EXPECT_NE(text.str().find(line), std::string::npos) << line << "\n" << text.str();

  std::ostringstream json;
  EXPECT_EQ(StatsCommand(platform, file, true, json), 0);
  // Types with equal counts come in name order. Lengths run from # through the semicolon:
  // #2=CONTEXT(); gives 13. Only #1 is a root, because nothing refers to it.
  EXPECT_EQ(json.str(),
            "{\"file\":" + JsonString(file) +
                ",\"instances\":3,\"references\":2,\"dangling_reference_count\":1,\"roots\":1,"
                "\"entity_types\":[{\"name\":\"A,B\",\"count\":1,\"complex\":true},"
                "{\"name\":\"CONTEXT\",\"count\":1,\"complex\":false},"
                "{\"name\":\"PRODUCT\",\"count\":1,\"complex\":false}],"
                "\"dangling_references\":[{\"reference\":\"#9\",\"occurrences\":1,"
                "\"held_by\":[\"#1\"]}],"
                "\"duplicate_names\":[{\"name\":\"#2\",\"count\":2}],"
                "\"root_types\":[{\"name\":\"PRODUCT\",\"count\":1,\"complex\":false}],"
                "\"largest_records\":[{\"instance\":\"#1\",\"entity\":\"PRODUCT\",\"length\":22},"
                "{\"instance\":\"#2\",\"entity\":\"CONTEXT\",\"length\":13},"
                "{\"instance\":\"#2\",\"entity\":\"A,B\",\"length\":12}]}\n");
  // Cleared after the check, so that a message found below can only come from the failing call.
  for (const ShownMessage& m : platform.messages) EXPECT_EQ(m.icon, MsgIcon::Information) << m.text;
  platform.messages.clear();

  std::ostringstream none;
  EXPECT_EQ(StatsCommand(platform, dir.path() + "/missing.stp", false, none), 1);
  EXPECT_TRUE(none.str().empty());
  EXPECT_FALSE(platform.messages.empty());
}

// Names may hold any byte: the JSON stays valid UTF-8 and shows no raw control character.
TEST(StatsCommand, JsonStringsAreValidUtf8) {
  // The explicit length 4 fixes how many bytes the control character case holds. In the fallback
  // each byte becomes the code point of the same value: E9 turns into C3 A9, and the three
  // surrogate bytes ED A0 80 turn into three separate characters.
  const std::pair<std::string, std::string> cases[] = {
      {"PRODUCT", "\"PRODUCT\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {std::string("t\x01\n\x7F", 4), "\"t\\u0001\\u000A\\u007F\""},
      {"\xC3\xA9\xE6\x97\xA5", "\"\xC3\xA9\xE6\x97\xA5\""},  // UTF-8 as it stands
      {"caf\xE9", "\"caf\xC3\xA9\""},                        // not UTF-8: ISO 8859-1
      {"\xED\xA0\x80", "\"\xC3\xAD\xC2\xA0\xC2\x80\""},      // a surrogate is not UTF-8
      {"\xC3", "\"\xC3\x83\""},                              // cut short
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(JsonString(in), out) << in;
}

}  // namespace
}  // namespace quorvel::testing
