// The converter without a window: `parvane --html INPUT [-o OUTPUT] [options]` runs the same
// loading and conversion, reports to standard error and answers with its exit code.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headlessplatform.h"

namespace quorvel {

struct BatchOptions {
  std::string input;
  std::string output;  // empty: next to the input, as the window does
  bool merge = false;
  bool removeComments = false;
  bool keepSpaces = true;
  bool styles = false;
  bool typeIndex = false;
  bool backLinks = false;
  std::uint64_t pages = 0;  // instances per page; 0 writes one document
  bool help = false;
  bool version = false;
};

// True when the arguments (without the program name and the toolkit's own options) ask for the
// command line rather than the window: any option does, so that a wrong one gets the usage.
bool IsBatchCommandLine(const std::vector<std::string>& args);
// Fills options; returns an error text, empty when the arguments are usable.
std::string ParseBatchArguments(const std::vector<std::string>& args, BatchOptions& options);
std::string BatchUsage();

// Failures and questions go to the error stream, reports of success nowhere; the merge question
// is answered by --merge-lines; progress is drawn on one terminal line when asked to.
class BatchPlatform : public HeadlessPlatform {
 public:
  BatchPlatform(std::ostream& err, bool showProgress) : err_(err), showProgress_(showProgress) {}

  MsgResult MsgBox(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override;
  void DoEvents() override;
  std::optional<std::string> ReadSetting(const std::string& name) override {
    return readSetting ? readSetting(name) : std::nullopt;
  }

  bool mergeAnswer = false;
  std::function<std::string()> progressText;
  std::function<std::optional<std::string>(const std::string&)> readSetting;

 private:
  void ClearProgress();
  std::ostream& err_;
  bool showProgress_;
  bool progressShown_ = false;
};

// Converts one file; returns the process exit code (0 success, 1 failure).
int RunBatch(const BatchOptions& options, BatchPlatform& platform);

}  // namespace quorvel
