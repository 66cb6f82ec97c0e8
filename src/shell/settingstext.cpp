/*
 * Converts settings between values and stored text. The numeric readers share ParseNumber, which
 * accepts a text only as a whole, and then add their own range check; an empty result lets the
 * caller keep its old value. The writers produce forms that these readers accept.
 */
#include "shell/settingstext.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace quorvel {

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::optional<double> ParseNumber(const std::string& text) {
  std::string number = Trimmed(text);
  // Makes "12,5" read as 12.5. A text with two separators, such as "1.234,5", becomes "1.234.5"
  // and is rejected below because parsing stops at the second point.
  std::replace(number.begin(), number.end(), ',', '.');
  if (number.empty()) return std::nullopt;
  double value = 0;
  const char* end = number.data() + number.size();
  auto [ptr, ec] = std::from_chars(number.data(), end, value);
  // Unread characters, as in "12pt", make the text invalid. The finite check is needed because
  // from_chars also accepts "inf" and "nan".
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::string FontSizeText(double size) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", size);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  // Fixed notation has four fraction digits, so the zeros removed above belong to the fraction:
  // "8.2500" becomes "8.25", and "10.0000" becomes "10." and here "10".
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::optional<bool> ParseBool(const std::string& text) {
  const std::string word = Lower(Trimmed(text));
  if (word == "true") return true;
  if (word == "false") return false;
  // "0" gives false and "-1" true; an empty text is no number and gives nothing.
  if (auto number = ParseNumber(word)) return *number != 0;
  return std::nullopt;
}

std::optional<std::int32_t> ParseColor(const std::string& text) {
  auto number = ParseNumber(text);
  // "255,0" passes as a whole number, "0.5" does not. The upper limit fits an int32, so the cast
  // below is exact.
  if (!number || *number != std::floor(*number) || *number < 0 || *number > 16777215)
    return std::nullopt;
  return static_cast<std::int32_t>(*number);
}

std::optional<double> ParseFontSize(const std::string& text) {
  auto number = ParseNumber(text);
  // Zero is rejected, the maximum itself is allowed.
  if (!number || *number <= 0 || *number > kMaxFontSize) return std::nullopt;
  return *number;
}

}  // namespace quorvel
