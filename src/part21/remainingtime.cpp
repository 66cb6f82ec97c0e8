#include "part21/remainingtime.h"

#include "part21/timetext.h"

namespace quorvel {

std::string RemainingTimeText(std::int64_t seconds) {
  if (seconds < 1) return {};
  if (seconds < 61) return "Approximately " + std::to_string(seconds) + " seconds remaining";
  return "Approximately " + HoursMinutesSeconds(seconds) + " remaining";
}

std::optional<std::string> EstimateRemaining(const LongOperation& op, std::uint32_t now,
                                             std::int32_t instanceCount) {
  if (op.OperationMode.empty()) return std::nullopt;
  const std::int64_t e = ElapsedSeconds(op.OperationStart, now);
  // Done so far and the total it is heading for, per operation.
  std::int64_t done = 0, total = 0;
  const std::string& mode = op.OperationMode;
  if (mode == "Unix") {
    done = op.UnitsDone * 1024;
    total = op.FileLength;
  } else if (mode == "Datei") {
    done = op.BytesRead;
    total = op.FileLength;
  } else if (mode == "Save") {
    done = op.UnitsDone;
    total = instanceCount;
  } else if (mode == "ParseRead") {
    done = op.LinesRead;
    total = op.LineCount;
  } else if (mode == "ParseFirstRun") {
    done = op.RecordIndex;
    total = op.LineCount;
  } else if (mode == "ParseSecondRun") {
    done = op.LinesRead;
    total = op.RecordIndex;
  }
  std::int64_t remaining = e;  // without progress the elapsed time stands in for an estimate
  if (done >= 1) {
    // In floating point: a file length times the elapsed seconds overflows 32 bits quickly.
    const double estimatedTotal =
        static_cast<double>(total) * static_cast<double>(e) / static_cast<double>(done);
    remaining = RoundHalfEven(estimatedTotal - static_cast<double>(e));
  }
  return RemainingTimeText(remaining);
}

}  // namespace quorvel
