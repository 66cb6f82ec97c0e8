// Converts a Part 21 file to HTML through the converter's core, without a window, and prints
// the time and throughput of the conversion pass (and of the loading pass before it), and the
// memory the conversion took against the file's longest line (the converter holds a line at a
// time, so that is what its memory must follow).
// With --back-links or --type-index the pass ahead is included in the conversion's time, and the
// memory line also gives the peak of the whole process (the back-references must stay small).
// With --pages N the document is written as an index page and pages of N instances.
//   convert_bench FILE [--styles] [--merge-lines] [--strip-spaces] [--back-links] [--type-index]
//                      [--pages N]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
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
  bool styles = false, merge = false, keepSpaces = true, backLinks = false, typeIndex = false;
  std::string pages;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--styles")) styles = true;
    if (!std::strcmp(argv[i], "--merge-lines")) merge = true;
    if (!std::strcmp(argv[i], "--strip-spaces")) keepSpaces = false;
    if (!std::strcmp(argv[i], "--back-links")) backLinks = true;
    if (!std::strcmp(argv[i], "--type-index")) typeIndex = true;
    if (!std::strcmp(argv[i], "--pages") && i + 1 < argc) pages = argv[++i];
  }
  std::ostringstream messages;
  quorvel::BatchPlatform platform(messages, false);
  quorvel::Parvane parvane(platform);
  parvane.state.ProgramDir = platform.CurrentDirectory();
  parvane.window.controls["chkLineFeed"].checked = merge;
  parvane.window.controls["chkSpaces"].checked = keepSpaces;
  parvane.window.controls["chkStyles"].checked = styles;
  parvane.window.controls["chkBackLinks"].checked = backLinks;
  parvane.window.controls["chkTypeIndex"].checked = typeIndex;
  parvane.window.controls["chkPages"].checked = !pages.empty();
  parvane.window.controls["txtPageSize"].caption = pages;
  parvane.state.ProposePages = false;

  // The longest line (a line ends at CR, LF or CR LF), read before anything else is measured.
  std::size_t longest = 0;
  {
    std::ifstream in(argv[1], std::ios::binary);
    std::size_t length = 0;
    for (char buffer[1 << 16]; in.read(buffer, sizeof buffer) || in.gcount() > 0;) {
      for (std::streamsize k = 0; k < in.gcount(); ++k) {
        if (buffer[k] == '\r' || buffer[k] == '\n') {
          longest = std::max(longest, length);
          length = 0;
        } else {
          ++length;
        }
      }
    }
    longest = std::max(longest, length);
  }
  auto peakKb = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<long>(usage.ru_maxrss);
  };
  const long baseKb = peakKb();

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
  std::printf("%lld lines, %.1f MB%s%s%s%s%s%s\n", static_cast<long long>(parvane.state.LineCount),
              mb, styles ? ", styles" : "", merge ? ", merged" : "",
              keepSpaces ? "" : ", no spaces",
              backLinks ? ", back-links" : "", typeIndex ? ", type index" : "",
              pages.empty() ? "" : (", pages of " + pages).c_str());
  std::printf("load     %.3f s  %.0f MB/s\n", load, mb / load);
  std::printf("convert  %.3f s  %.0f MB/s\n", convert, mb / convert);
  std::printf("total    %.3f s  %.0f MB/s\n", load + convert, mb / (load + convert));
  const double added = static_cast<double>(peakKb() - baseKb) * 1024.0;
  std::printf("memory   +%.1f MB, longest line %.1f MB: %.1fx the longest line\n", added / 1e6,
              static_cast<double>(longest) / 1e6,
              longest > 0 ? added / static_cast<double>(longest) : 0.0);
  std::printf("peak     %.1f MB\n", static_cast<double>(peakKb()) * 1024.0 / 1e6);
  return 0;
}
