/*
 * Recomputes the status text from the session's counters on each call, keeping no state.
 */
#include "part21/restzeit.h"

#include "part21/remainingtime.h"

namespace quorvel {

void tmrRestzeit_Timer(StepSession& session) {
  auto text =
      EstimateRemaining(session.op, session.platform.TickCount(), session.table.InstanceCount);
  // With no operation mode set the panel keeps its text; an estimate below one second blanks it.
  if (text) session.window.panels["Status"] = *text;
}

}  // namespace quorvel
