/*
 * Runs the line feed conversion as a step with progress and messages. It resets the progress
 * display, hands RunCachedCrLfCopy a job with two callbacks, then turns the result into either a
 * new path or a message box. The callbacks capture locals by reference, so they are good only
 * during that call. Only Done changes path; the other results clear the progress and return false.
 */
#include "part21/unix2dos.h"

#include "part21/linefeedcache.h"
#include "platform/timeslice.h"

namespace quorvel {

bool Unix2Dos(StepSession& s, std::string& path) {
  LongOperation& op = s.op;
  WindowState& w = s.window;
  op.UnitsDone = 0;
  op.OperationMode = "Unix";
  w.SetProgress("barParse", 0);
  w.panels["Status"] = "Writing DOS file...";

  CrLfCopy job;
  job.source = path;
  op.FileLength = s.platform.GetFileFacts(path).length;
  op.OperationStart = s.platform.TickCount();
  TimeSlice slice(s.platform);
  // Units are blocks of 1024 bytes: with a FileLength of 4096, 2 units give 2 * 102400 / 4096 = 50
  // percent. A count reaching past the length leaves the bar alone, and the second test keeps an
  // empty file from dividing by zero.
  job.afterBlock = [&](std::int64_t units) {
    if (units * 1024 <= op.FileLength && op.FileLength > 0)
      w.SetProgress("barParse", static_cast<double>(units * 102400 / op.FileLength));
    slice.Yield();
    // Read after the yield, so that an abort requested during it already counts for this block.
    return op.AbortRequested;
  };
  job.linesWritten = [&](std::int64_t units) {
    w.SetText("lblDateiname", std::to_string(units) + " kB converted ...");
  };
  const CrLfCopyResult result = RunCachedCrLfCopy(s.platform, job, op.FileLength, op.UnitsDone);
  op.OperationMode.clear();
  if (result != CrLfCopyResult::Done) {
    // No copy is left: its progress goes from the window before the message says why.
    w.SetProgress("barParse", 0);
    w.SetText("lblDateiname", "");
  }
  switch (result) {
    case CrLfCopyResult::Done:
      path = job.copy;
      return true;
    case CrLfCopyResult::Aborted:
      s.platform.MsgBox("Line feed conversion aborted.", kTrellith, MsgIcon::Critical);
      break;
    case CrLfCopyResult::InputError:
      s.platform.MsgBox(
          "Error accessing the input file. Please make sure that you have read access to the "
          "file.",
          kTrellith, MsgIcon::Critical);
      break;
    case CrLfCopyResult::OutputError:
      s.platform.MsgBox(LineFeedCopyNotWritten(s.platform.CacheDirectory()), kTrellith,
                        MsgIcon::Critical);
      break;
  }
  return false;
}

}  // namespace quorvel
