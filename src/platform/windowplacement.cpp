#include "platform/windowplacement.h"

#include <algorithm>
#include <charconv>

namespace quorvel {

namespace {

std::string SettingName(const std::string& program) { return program + " Window"; }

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
                             int minimumWidth, int minimumHeight) {
  p.width = std::max(p.width, minimumWidth);
  p.height = std::max(p.height, minimumHeight);
  if (screens.empty()) return p;
  const ScreenArea* best = &screens.front();
  std::int64_t bestOverlap = 0;
  for (const ScreenArea& s : screens) {
    const std::int64_t overlap = Overlap(p, s);
    if (overlap > bestOverlap) best = &s, bestOverlap = overlap;
  }
  // Never smaller than the minimum, even on a screen too small for it.
  p.width = std::clamp(p.width, minimumWidth, std::max(best->width, minimumWidth));
  p.height = std::clamp(p.height, minimumHeight, std::max(best->height, minimumHeight));
  p.left = std::clamp(p.left, best->left, std::max(best->left, best->left + best->width - p.width));
  p.top = std::clamp(p.top, best->top, std::max(best->top, best->top + best->height - p.height));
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
