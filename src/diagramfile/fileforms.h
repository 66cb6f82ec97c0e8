// The line forms of the diagram file: text, count, number (print form), truth and size, written
// always with "." and read with "." or ",", so that files move between locales.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// A text as one line: each line break (CR, LF or CR LF) becomes one blank.
std::string OneLine(std::string_view text);
// The same, appended to out.
void AppendOneLine(std::string& out, std::string_view text);
// " 12 ", "-1 ", " 2.5 ": a blank (or the minus sign), the value with up to seven significant
// digits, a blank.
std::string NumberText(double value);
// The same, appended to out; the second for whole numbers, most number lines.
void AppendNumberText(std::string& out, double value);
void AppendNumberText(std::string& out, std::int64_t value);
// Up to four fraction digits, no blanks: "8.25", "10".
std::string SizeText(double value);
inline std::string TruthText(bool value) { return value ? "True" : "False"; }

// Blanks around the value are ignored; "," counts as the decimal separator too.
std::optional<double> ReadNumber(std::string_view line);
// A whole number within [min, max] after rounding halves to the even neighbour.
std::optional<std::int32_t> ReadInteger(std::string_view line, std::int64_t min, std::int64_t max);
inline std::optional<std::int32_t> ReadInt16(std::string_view line) {
  return ReadInteger(line, -32768, 32767);
}
inline std::optional<std::int32_t> ReadInt32(std::string_view line) {
  return ReadInteger(line, INT32_MIN, INT32_MAX);
}
// "True"/"False" in any letter case, or a number (0 false, anything else true).
std::optional<bool> ReadTruth(std::string_view line);

}  // namespace quorvel
