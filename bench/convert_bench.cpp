// Converts a Part 21 file to HTML through the converter's core, without a window, and prints
// the time and throughput of the conversion pass (and of the loading pass before it).
//   convert_bench FILE [--styles] [--merge-lines] [--strip-spaces]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "converter/batchmode.h"
#include "converter/parvane.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: convert_bench FILE [--styles] [--merge-lines] [--strip-spaces]\n");
    return 2;
  }
  bool styles = false, merge = false, keepSpaces = true;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--styles")) styles = true;
    if (!std::strcmp(argv[i], "--merge-lines")) merge = true;
    if (!std::strcmp(argv[i], "--strip-spaces")) keepSpaces = false;
  }
  std::ostringstream messages;
  quorvel::BatchPlatform platform(messages, false);
  quorvel::Parvane parvane(platform);
  parvane.state.ProgramDir = platform.CurrentDirectory();
  parvane.window.controls["chkLineFeed"].checked = merge;
  parvane.window.controls["chkSpaces"].checked = keepSpaces;
  parvane.window.controls["chkStyles"].checked = styles;

  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  if (!parvane.OpenFileForConversion(argv[1])) {
    std::cerr << messages.str();
    return 1;
  }
  const auto t1 = Clock::now();
  parvane.state.HtmlTarget = quorvel::Parvane::HtmlNameFor(parvane.state.ChosenFile);
  if (parvane.ConvertToHtml() != quorvel::ConversionResult::Done) {
    std::cerr << messages.str();
    return 1;
  }
  const auto t2 = Clock::now();
  const double mb = static_cast<double>(parvane.state.FileLength) / 1e6;
  const double load = std::chrono::duration<double>(t1 - t0).count();
  const double convert = std::chrono::duration<double>(t2 - t1).count();
  std::printf("%lld lines, %.1f MB%s%s%s\n", static_cast<long long>(parvane.state.LineCount), mb,
              styles ? ", styles" : "", merge ? ", merged" : "", keepSpaces ? "" : ", no spaces");
  std::printf("load     %.3f s  %.0f MB/s\n", load, mb / load);
  std::printf("convert  %.3f s  %.0f MB/s\n", convert, mb / convert);
  std::printf("total    %.3f s  %.0f MB/s\n", load + convert, mb / (load + convert));
  return 0;
}
