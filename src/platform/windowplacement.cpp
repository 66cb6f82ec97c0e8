/*
 * Turns a window placement into one line of text and back, and makes a stored placement fit the
 * screens that exist now. Reading goes from the settings store through the parser, which yields
 * nothing for a missing or malformed text. FitToScreens is a separate step the caller takes with
 * the current screens; nothing here applies it on reading.
 */
#include "platform/windowplacement.h"

#include <algorithm>
#include <charconv>

namespace quorvel {

namespace {

std::string SettingName(const std::string& program) { return program + " Window"; }

// Pixels shared by the two rectangles, multiplied in 64 bits. Rectangles that only touch share a
// side of 0 and count as no overlap, as do separate ones, whose negative sides must not multiply
// to a positive area.
std::int64_t Overlap(const WindowPlacement& p, const ScreenArea& s) {
  const std::int64_t w =
      std::min<std::int64_t>(p.left + p.width, s.left + s.width) - std::max(p.left, s.left);
  const std::int64_t h =
      std::min<std::int64_t>(p.top + p.height, s.top + s.height) - std::max(p.top, s.top);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::string FormatWindowPlacement(const WindowPlacement& p) {
  return std::to_string(p.left) + "," + std::to_string(p.top) + "," + std::to_string(p.width) +
         "," + std::to_string(p.height) + "," + (p.maximized ? "Maximized" : "Normal");
}

std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text) {
  WindowPlacement p;
  int* numbers[] = {&p.left, &p.top, &p.width, &p.height};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int* number : numbers) {
    const auto [next, error] = std::from_chars(at, end, *number);
    // Each of the four numbers needs a comma right behind it, so "10,20,800" fails at its third
    // number.
    if (error != std::errc() || next == end || *next != ',') return std::nullopt;
    at = next + 1;
  }
  const std::string state(at, end);
  if (state != "Normal" && state != "Maximized") return std::nullopt;
  p.maximized = state == "Maximized";
  if (p.width <= 0 || p.height <= 0) return std::nullopt;
  return p;
}

WindowPlacement FitToScreens(WindowPlacement p, const std::vector<ScreenArea>& screens,
                             int minimumWidth, int minimumHeight, const FrameMargins& frame) {
  p.width = std::max(p.width, minimumWidth);
  p.height = std::max(p.height, minimumHeight);
  if (screens.empty()) return p;
  // The window as the screen sees it: its inside and the frame around it.
  WindowPlacement outer{p.left - frame.left, p.top - frame.top, p.width + frame.left + frame.right,
                        p.height + frame.top + frame.bottom};
  // The first screen stands until another has a larger overlap than 0; on a tie the earlier screen
  // stays.
  const ScreenArea* best = &screens.front();
  std::int64_t bestOverlap = 0;
  for (const ScreenArea& s : screens) {
    const std::int64_t overlap = Overlap(outer, s);
    if (overlap > bestOverlap) best = &s, bestOverlap = overlap;
  }
  // At least 1, so that the clamps below never get an upper bound under the lower one.
  const int roomX = std::max(1, best->width - frame.left - frame.right);
  const int roomY = std::max(1, best->height - frame.top - frame.bottom);
  p.width = std::clamp(p.width, std::min(minimumWidth, roomX), roomX);
  p.height = std::clamp(p.height, std::min(minimumHeight, roomY), roomY);
  // With a screen from 0 to 1920, side margins of 8 and a width of 800, roomX is 1904 and left
  // ends up between 8 and 1112. The width must be final before this.
  p.left = std::clamp(p.left, best->left + frame.left, best->left + frame.left + roomX - p.width);
  p.top = std::clamp(p.top, best->top + frame.top, best->top + frame.top + roomY - p.height);
  return p;
}

std::optional<WindowPlacement> ReadWindowPlacement(Platform& platform, const std::string& program) {
  const std::optional<std::string> text = platform.ReadSetting(SettingName(program));
  return text ? ParseWindowPlacement(*text) : std::nullopt;
}

void WriteWindowPlacement(Platform& platform, const std::string& program,
                          const WindowPlacement& placement) {
  platform.WriteSetting(SettingName(program), FormatWindowPlacement(placement));
}

}  // namespace quorvel
