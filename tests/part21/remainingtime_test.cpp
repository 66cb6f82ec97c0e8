/*
 * Checks the text for the time a long operation still needs. EstimateRemaining scales the elapsed
 * milliseconds by the progress counters that belong to the operation mode, and RemainingTimeText
 * words the resulting seconds. tmrRestzeit_Timer joins this to the window by writing the text to
 * the status panel. The tests fill the counters of LongOperation by hand and supply the clock, so
 * nothing waits.
 */
#include "part21/remainingtime.h"

#include <gtest/gtest.h>

#include "part21/restzeit.h"
#include "support/fakeplatform.h"

namespace quorvel {
namespace {

TEST(RemainingTime, Texts) {
  EXPECT_EQ(RemainingTimeText(0), "");
  EXPECT_EQ(RemainingTimeText(-3), "");
  EXPECT_EQ(RemainingTimeText(1), "Approximately 1 seconds remaining");
  EXPECT_EQ(RemainingTimeText(60), "Approximately 60 seconds remaining");
  // Above 60 seconds the text changes to hours, minutes and seconds: 3725 is 3600 + 2 * 60 + 5,
  // hence 1:02:05.
  EXPECT_EQ(RemainingTimeText(61), "Approximately 0:01:01 remaining");
  EXPECT_EQ(RemainingTimeText(125), "Approximately 0:02:05 remaining");
  EXPECT_EQ(RemainingTimeText(3725), "Approximately 1:02:05 remaining");
}

TEST(RemainingTime, EstimatesPerOperationMode) {
  struct Row {
    const char* mode;
    void (*set)(LongOperation&);
    // No value means there is nothing to say and the panel stays as it is; an empty string is a
    // text too and clears the panel.
    std::optional<std::string> expected;
  };
  // 10 s elapsed and a quarter done: 30 s to go, in every mode.
  const Row rows[] = {
      {"", [](LongOperation&) {}, std::nullopt},
      {"Unix", [](LongOperation& o) { o.UnitsDone = 1, o.FileLength = 4096; },
       "Approximately 30 seconds remaining"},
      {"Datei", [](LongOperation& o) { o.BytesRead = 100, o.FileLength = 400; },
       "Approximately 30 seconds remaining"},
      {"ParseRead", [](LongOperation& o) { o.LinesRead = 5, o.LineCount = 20; },
       "Approximately 30 seconds remaining"},
      {"ParseFirstRun", [](LongOperation& o) { o.RecordIndex = 5, o.LineCount = 20; },
       "Approximately 30 seconds remaining"},
      {"ParseSecondRun", [](LongOperation& o) { o.LinesRead = 5, o.RecordIndex = 20; },
       "Approximately 30 seconds remaining"},
      // Without progress, or in a mode without estimate, the elapsed time is shown.
      {"ParseRead", [](LongOperation& o) { o.LinesRead = 0, o.LineCount = 20; },
       "Approximately 10 seconds remaining"},
      {"Other", [](LongOperation&) {}, "Approximately 10 seconds remaining"},
      // The done-counter ahead of the total clears the text.
      {"Datei", [](LongOperation& o) { o.BytesRead = 500, o.FileLength = 400; }, ""},
  };
  for (const Row& row : rows) {
    LongOperation op;
    op.OperationMode = row.mode;
    op.OperationStart = 1000;
    row.set(op);
    // The clock runs from 1000 to 11000 ms, so 10 s have passed. With 5 of 20 lines done, the
    // other three quarters take 3 * 10 = 30 s.
    EXPECT_EQ(EstimateRemaining(op, 11000, 0), row.expected) << row.mode;
  }
  LongOperation save;
  save.OperationMode = "Save";
  save.UnitsDone = 1;
  // When saving, the total comes from the last argument: 1 of 4 units in 10 s leaves 30 s.
  EXPECT_EQ(EstimateRemaining(save, 10000, 4), "Approximately 30 seconds remaining");
}

TEST(RemainingTime, LargeFilesDoNotOverflow) {
  LongOperation op;
  op.OperationMode = "Datei";
  op.FileLength = 2'000'000'000;  // 2 GB after an hour, a tenth done
  op.BytesRead = 200'000'000;
  // One tenth took 3600 s, so nine tenths take 32400 s, or 9 hours. Multiplying the milliseconds
  // by the byte counts goes far beyond 32 bits.
  EXPECT_EQ(EstimateRemaining(op, 3'600'000, 0), "Approximately 9:00:00 remaining");
}

TEST(RemainingTime, TimerWritesTheStatusPanelOnlyWhileAnOperationRuns) {
  testing::FakePlatform platform;
  WindowState window;
  StepSession session(platform, window);
  window.panels["Status"] = "Ready to parse file...";
  // The mode is still empty, so the estimate has no value and the earlier text must stay.
  tmrRestzeit_Timer(session);
  EXPECT_EQ(window.panels["Status"], "Ready to parse file...");
  session.op.OperationMode = "ParseRead";
  session.op.LinesRead = 1;
  session.op.LineCount = 2;
  platform.now = 2500;  // 2.5 s rounds to 2
  tmrRestzeit_Timer(session);
  EXPECT_EQ(window.panels["Status"], "Approximately 2 seconds remaining");
}

}  // namespace
}  // namespace quorvel
