// Files that must not outlive an interrupted run. A run stopped by Ctrl+C, SIGTERM or SIGHUP
// (a command-line conversion, a save of a diagram file) removes the unfinished files registered
// here, then ends as the signal asks.
#pragma once

#include <string>

namespace quorvel {

// Installs the handlers for SIGINT, SIGTERM and SIGHUP (once; later calls do nothing). Programs
// call it at their start when these signals end them anyway: the handlers only clean up first.
void InstallInterruptCleanup();

// While it lives, an interrupt removes the file at path. Registration works whether or not the
// handlers are installed, so the writers of unfinished files register them unconditionally.
class RemoveOnInterrupt {
 public:
  explicit RemoveOnInterrupt(const std::string& path);
  ~RemoveOnInterrupt();
  RemoveOnInterrupt(const RemoveOnInterrupt&) = delete;
  RemoveOnInterrupt& operator=(const RemoveOnInterrupt&) = delete;

 private:
  int slot_ = -1;  // -1: no free slot or a path too long to keep
};

}  // namespace quorvel
