// Lengths of texts as the user sees them: the core keeps bytes, the windows show them as UTF-8
// where they are valid and as Latin-1 otherwise.
#pragma once

#include <cstddef>
#include <string>

namespace quorvel {

// The characters of the text, counted up to limit: a valid UTF-8 sequence counts once, every
// byte of a broken one counts alone (as the Latin-1 character it is shown as).
std::size_t CountCharacters(const std::string& text, std::size_t limit);

}  // namespace quorvel
