/*
 * Builds the opening lines of a diagnostic report. The operating system travels as a
 * SystemVersion: SystemVersionFromKernel fills one from kernel strings, and OperatingSystemText
 * turns one into the line that DiagnosticHeadLines puts last. A platformId left at 0 makes the
 * text use the system's own name.
 */
#include "platform/systemtext.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace quorvel {

SystemVersion SystemVersionFromKernel(const std::string& kernelType,
                                      const std::string& kernelVersion) {
  SystemVersion system;
  system.name = kernelType;
  if (!system.name.empty())
    system.name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(system.name[0])));
  // Up to three numbers separated by dots; whatever follows them (a build tag) is left out.
  int* numbers[] = {&system.major, &system.minor, &system.build};
  const char* at = kernelVersion.data();
  const char* end = at + kernelVersion.size();
  for (int* number : numbers) {
    const auto [next, error] = std::from_chars(at, end, *number);
    // The number is already stored when the loop stops here: "6.1.0-18-amd64" stores 6, 1 and 0,
    // then ends at the dash. Parts that are absent or unreadable stay 0, and testing for the end
    // first keeps next from being read past the text.
    if (error != std::errc() || next == end || *next != '.') break;
    at = next + 1;
  }
  return system;
}

std::string OperatingSystemText(const SystemVersion& s) {
  std::string name = "Unknown Platform, Version ";
  if (s.platformId == 1) {
    name = "Windows 95/98/ME, Version ";
    if (s.major == 4 && s.minor == 0) name = "Windows 95, Version ";
    if (s.major == 4 && s.minor == 10) name = "Windows 98, Version ";
    if (s.major == 4 && s.minor == 90) name = "Windows ME, Version ";
  } else if (s.platformId == 2) {
    // The family name stands unless a version below matches: 5.1 becomes Windows XP, while 5.2
    // keeps the family name.
    name = "Windows NT/2000/XP, Version ";
    if (s.major == 4) name = "Windows NT, Version ";
    if (s.major == 5 && s.minor == 0) name = "Windows 2000, Version ";
    if (s.major == 5 && s.minor == 1) name = "Windows XP, Version ";
  } else if (!s.name.empty()) {
    name = s.name + ", Version ";
  }
  return name + std::to_string(s.major) + "." + std::to_string(s.minor) + "." +
         std::to_string(s.build);
}

std::vector<std::string> DiagnosticHeadLines(const std::string& program, const std::string& version,
                                             const std::string& revision, int screenWidthPx,
                                             int screenHeightPx, double twipsX, double twipsY,
                                             const SystemVersion& system) {
  // %g drops trailing zeros, so 15.0 prints as "15" and 12.5 as "12.5".
  auto number = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return std::string(text);
  };
  return {
      program + " " + version + " Revision " + revision,
      kDiagnosticRule + "\r\n",
      "Screen Resolution: " + std::to_string(screenWidthPx) + " x " +
          std::to_string(screenHeightPx),
      "Screen.TwipsPerPixelX: " + number(twipsX),
      "Screen.TwipsPerPixelY: " + number(twipsY),
      OperatingSystemText(system),
  };
}

}  // namespace quorvel
