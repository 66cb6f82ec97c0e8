/*
 * Measures UTF-8 text without decoding it: Utf8SequenceAt validates one sequence, and
 * CountCharacters steps from one to the next.
 */
#include "platform/textlength.h"

#include <algorithm>

namespace quorvel {

// k must be less than text.size(), since the lead byte is read unchecked.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t k) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(k);
  if (lead < 0x80) return 1;
  std::size_t length;
  // Narrowing this range rejects overlong forms and values above U+10FFFF: E0 80 80 fails because
  // 80 is below A0.
  unsigned low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (k + length > text.size()) return 0;
  if (byte(k + 1) < low || byte(k + 1) > high) return 0;
  for (std::size_t j = 2; j < length; ++j)
    if (byte(k + j) < 0x80 || byte(k + j) > 0xBF) return 0;
  return length;
}

std::size_t CountCharacters(const std::string& text, std::size_t limit) {
  std::size_t characters = 0;
  // A broken sequence gives 0; advancing at least one byte keeps the loop moving.
  for (std::size_t i = 0; i < text.size() && characters < limit; ++characters)
    i += std::max<std::size_t>(1, Utf8SequenceAt(text, i));
  return characters;
}

}  // namespace quorvel
