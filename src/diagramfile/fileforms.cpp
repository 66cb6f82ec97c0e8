/*
 * Converts values to single lines of text and back, with no shared state. The writers append to a
 * caller's string or return a new one. The readers return an empty optional for text they cannot
 * take whole, so a bad line differs from a zero. ReadInteger and ReadTruth try their common forms
 * first and fall back on ReadNumber.
 */
#include "diagramfile/fileforms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace quorvel {

void AppendOneLine(std::string& out, std::string_view text) {
  // Nearly every text holds no line break and is appended whole. Short texts are searched here,
  // long ones (values of hundreds of characters) by the library's vectorised search.
  const auto breakAt = [&](std::size_t from) {
    if (text.size() - from < 64) {
      while (from < text.size() && text[from] != '\r' && text[from] != '\n') ++from;
      return from;
    }
    const std::size_t cr = text.find('\r', from);
    // The line feed is sought only before the carriage return found, which spares a second scan of
    // the rest. With neither present the result is npos, which ends the loop below.
    return std::min(cr, text.substr(0, cr).find('\n', from));
  };
  std::size_t start = 0;
  for (std::size_t i; (i = breakAt(start)) < text.size(); start = i + 1) {
    out.append(text.substr(start, i - start)).push_back(' ');
    // CR LF counts as one break and leaves one blank, while two line feeds in a row leave two.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  out.append(text.substr(start));
}

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendOneLine(out, text);
  return out;
}

namespace {

std::string Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

void AppendNumberText(std::string& out, std::int64_t value) {
  char text[24];
  text[0] = value < 0 ? '-' : ' ';
  // Negating in unsigned arithmetic also covers the smallest int64, whose magnitude
  // 9223372036854775808 has no signed form.
  const std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                            : static_cast<std::uint64_t>(value);
  char* end = std::to_chars(text + 1, text + sizeof text - 1, magnitude).ptr;
  *end++ = ' ';
  out.append(text, static_cast<std::size_t>(end - text));
}

void AppendNumberText(std::string& out, double value) {
  // Whole values take the integer path, so 12345678 keeps all its digits where %.7g would give
  // 1.234568e+07. The 1e15 limit keeps the cast in range.
  if (value == std::nearbyint(value) && std::fabs(value) < 1e15) {
    // A negative zero is written as a zero.
    AppendNumberText(out, static_cast<std::int64_t>(value));
    return;
  }
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.7g", std::fabs(value));
  // Keeps exponents out of the file: 0.00001234 first gives 1.234e-05 and is then printed as
  // 0.0000123.
  if (std::strchr(digits, 'e')) std::snprintf(digits, sizeof digits, "%.7f", std::fabs(value));
  // The C locale's "." whatever the user's locale (snprintf follows LC_NUMERIC).
  for (char* p = digits; *p; ++p)
    if (*p == ',') *p = '.';
  out.push_back(value < 0 ? '-' : ' ');
  out.append(digits).push_back(' ');
}

std::string NumberText(double value) {
  std::string text;
  AppendNumberText(text, value);
  return text;
}

std::string SizeText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string s = text;
  for (char& c : s)
    if (c == ',') c = '.';
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The point stops the stripping of zeros, so 10.0000 shrinks to "10." and then 10, not 1. A tiny
  // negative such as -0.00001 ends as -0 and is returned as 0.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::optional<double> ReadNumber(std::string_view line) {
  std::string s = Trimmed(line);
  for (char& c : s)
    if (c == ',') c = '.';
  if (s.empty()) return std::nullopt;
  // from_chars takes no leading "+" and no leading "." without a digit before it.
  std::string digits = s[0] == '+' ? s.substr(1) : s;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  if (!digits.empty() && digits[0] == '.') digits.insert(digits.begin(), '0');
  double value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The number must fill the whole text: 1,234.5 has become 1.234.5 and is refused at its second
  // point. from_chars also parses "inf" and "nan", which isfinite turns away.
  if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
    return std::nullopt;
  return negative ? -value : value;
}

std::optional<std::int32_t> ReadInteger(std::string_view line, std::int64_t min, std::int64_t max) {
  // Most lines are whole numbers in print or count form (" 12 ", "-1 ", "12"): read directly.
  std::size_t i = 0, n = line.size();
  while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
  while (n > i && (line[n - 1] == ' ' || line[n - 1] == '\t')) --n;
  const bool negative = i < n && line[i] == '-';
  if (negative) ++i;
  // At most nine digits keep the value within int32. A lone sign, a decimal point or a longer
  // number goes on to ReadNumber.
  if (i < n && n - i <= 9) {
    std::int64_t whole = 0;
    std::size_t k = i;
    for (; k < n && line[k] >= '0' && line[k] <= '9'; ++k) whole = whole * 10 + (line[k] - '0');
    if (k == n) {
      if (negative) whole = -whole;
      if (whole < min || whole > max) return std::nullopt;
      return static_cast<std::int32_t>(whole);
    }
  }
  const std::optional<double> value = ReadNumber(line);
  if (!value) return std::nullopt;
  const double rounded = std::nearbyint(*value);
  // The range is tested after rounding and before the cast: ReadInt16 takes 32767.4 as 32767, but
  // 32767.5 rounds to 32768 and is refused.
  if (rounded < static_cast<double>(min) || rounded > static_cast<double>(max)) return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

std::optional<bool> ReadTruth(std::string_view line) {
  std::string s = Trimmed(line);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (s == "true") return true;
  if (s == "false") return false;
  const std::optional<double> value = ReadNumber(s);
  if (!value) return std::nullopt;
  return *value != 0;
}

}  // namespace quorvel
