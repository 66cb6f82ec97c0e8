// The letters of Part 21 strings. A string of a Part 21 file is written in printable ASCII: other
// characters are escapes, "\X2\hhhh...\X0\" (UTF-16 code units in hex, surrogate pairs for the
// characters beyond the first plane), "\X4\hhhhhhhh...\X0\" (code points in hex, eight digits
// each), "\X\hh" (one ISO 8859-1 byte), "\S\c" (the character c + 128 of the ISO 8859 part
// chosen by the last "\P?\" of the string: A..I for 8859-1..8859-9, A until one is given), "\\"
// (one backslash) and "''" (one apostrophe). DecodeStrings turns these into UTF-8 for showing;
// what is stored and written keeps the file's text.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Whether the text may hold something DecodeStrings changes (a backslash, or "''").
bool MayHoldStringEscapes(std::string_view text);

// The text with the escapes of its strings decoded to UTF-8: text is a value or an entry that
// holds quoted strings anywhere (it starts outside strings; the apostrophes that open and close
// a string stay). Text outside strings is left as it is, and so is an escape that is not well
// formed (bad or missing hex digits, a digit count that does not fit, no "\X0\", a code point
// that is no character or a lone surrogate, an unknown "\P?\", a "\S\c" the code page leaves
// undefined). Returns text itself when there is nothing to decode, else a view of storage.
std::string_view DecodeStrings(std::string_view text, std::string& storage);

// The same into a string of its own.
std::string DecodedStrings(std::string_view text);

// The escapes of what stands inside a string, without its apostrophes and with its "''"
// already one apostrophe (a header field), decoded the same way; an apostrophe is a character
// like any other. Returns text itself when it holds no backslash.
std::string_view DecodeStringContent(std::string_view text, std::string& storage);
std::string DecodedStringContent(std::string_view text);

}  // namespace quorvel
