// The first lines of both programs' hidden diagnostic windows: program and version, the screen,
// and the operating system in the form name & major.minor.build.
#pragma once

#include <string>
#include <vector>

namespace quorvel {

struct SystemVersion {
  // 1 for the Windows 95/98/ME family, 2 for the Windows NT family, 0 for any other system,
  // which gives its own name.
  int platformId = 0;
  std::string name;
  int major = 0;
  int minor = 0;
  int build = 0;
};

// A system other than Windows as its kernel names itself: "linux" and "6.1.0-18-amd64" give
// "Linux" 6.1.0.
SystemVersion SystemVersionFromKernel(const std::string& kernelType,
                                      const std::string& kernelVersion);

// "Windows XP, Version 5.1.2600", "Linux, Version 6.1.0"; "Unknown Platform, Version ..." for a
// system that gives no name.
std::string OperatingSystemText(const SystemVersion& system);

// The rule between the window's groups of lines.
inline const std::string kDiagnosticRule(39, '_');

// Program line, rule (with an empty line after it), screen resolution, twips per pixel in x and
// y, and the operating system; each line without its line end.
std::vector<std::string> DiagnosticHeadLines(const std::string& program, const std::string& version,
                                             const std::string& revision, int screenWidthPx,
                                             int screenHeightPx, double twipsX, double twipsY,
                                             const SystemVersion& system);

}  // namespace quorvel
