// Text forms of the values in the settings store: "True"/"False", plain decimal colours, font
// sizes with up to four fraction digits. Reading gives nothing for a text that is not a value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorvel {

std::string BoolText(bool value);
std::string FontSizeText(double size);

// A decimal number with blanks around it and "." or "," before its fraction.
std::optional<double> ParseNumber(const std::string& text);
// "True"/"False" in any letter case, or a number (non-zero is true).
std::optional<bool> ParseBool(const std::string& text);
// A colour: a whole decimal number 0..16777215.
std::optional<std::int32_t> ParseColor(const std::string& text);
// A font size: a positive decimal number ("." or "," as separator).
// Font sizes beyond this many points are no sizes a font dialog offers: such a value is damage.
inline constexpr double kMaxFontSize = 1638;
std::optional<double> ParseFontSize(const std::string& text);

}  // namespace quorvel
