// Lengths of texts as the user sees them: the core keeps bytes, the windows show them as UTF-8
// where they are valid and as Latin-1 otherwise.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

// The length of the valid UTF-8 sequence at text[k] (1 for an ASCII character), or 0 where
// none stands (a broken, overlong or surrogate sequence).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t k);

// The characters of the text, counted up to limit: a valid UTF-8 sequence counts once, every
// byte of a broken one counts alone (as the Latin-1 character it is shown as).
std::size_t CountCharacters(const std::string& text, std::size_t limit);

}  // namespace quorvel
