// The decoding of string escapes for showing, over text from any file: the decoded text is
// never longer than the text (every escape stands for fewer bytes than it takes), text with
// nothing to decode comes back itself, the text before the first string stays as it is, and
// text in ASCII, as Part 21 files are written, decodes to valid UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzcheck.h"
#include "part21/stringdecode.h"

using namespace quorvel;

namespace {

bool ValidUtf8(std::string_view s) {
  for (std::size_t k = 0; k < s.size();) {
    const auto c = static_cast<unsigned char>(s[k]);
    std::size_t length = c < 0x80           ? 1
                         : (c >> 5) == 0x6  ? 2
                         : (c >> 4) == 0xE  ? 3
                         : (c >> 3) == 0x1E ? 4
                                            : 0;
    if (length == 0 || k + length > s.size()) return false;
    char32_t code = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t j = 1; j < length; ++j) {
      const auto t = static_cast<unsigned char>(s[k + j]);
      if ((t & 0xC0) != 0x80) return false;
      code = (code << 6) | (t & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    k += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bool ascii = true;
  for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;

  std::string storage;
  const std::string_view decoded = DecodeStrings(text, storage);
  FUZZ_CHECK(decoded.size() <= text.size(), "decoded strings are never longer");
  if (!MayHoldStringEscapes(text))
    FUZZ_CHECK(decoded.data() == text.data(), "nothing to decode gives the text itself");
  const std::size_t first = text.find('\'');
  const std::size_t before = first == std::string_view::npos ? text.size() : first + 1;
  FUZZ_CHECK(decoded.substr(0, before) == text.substr(0, before), "text before strings stays");
  if (ascii) FUZZ_CHECK(ValidUtf8(decoded), "ASCII decodes to valid UTF-8");

  std::string contentStorage;
  const std::string_view content = DecodeStringContent(text, contentStorage);
  FUZZ_CHECK(content.size() <= text.size(), "decoded content is never longer");
  if (ascii) FUZZ_CHECK(ValidUtf8(content), "ASCII content decodes to valid UTF-8");
  return 0;
}
