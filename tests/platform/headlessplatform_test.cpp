// The platform of the command-line commands: scripts read failures on standard error, and learn
// of success from the exit status alone.
#include "platform/headlessplatform.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(HeadlessPlatform, PrintsFailuresButNoReportsOfSuccess) {
  HeadlessPlatform platform;
  const struct {
    MsgIcon icon;
    const char* text;
    const char* printed;
  } cases[] = {
      {MsgIcon::Information, "Trellith for a.stp with 3 entities successfully loaded.", ""},
      {MsgIcon::Critical, "Nothing to export.", "Trellith: Nothing to export.\n"},
      {MsgIcon::Exclamation, "Cut short.", "Trellith: Cut short.\n"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    platform.MsgBox(c.text, "Trellith", c.icon, MsgButtons::Ok);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.printed);
    EXPECT_EQ(platform.lastMessage, c.text);
  }
}

}  // namespace
}  // namespace quorvel
