#include "model/recordnormaliser.h"

#include <cstring>

#include "part21/recordtext.h"

namespace quorvel {

void NormaliseRecord(std::string& record) {
  if (const std::size_t semicolon = FindOutsideStrings<';'>(record.data(), 0, record.size());
      semicolon < record.size())
    record.resize(semicolon + 1);
  record.resize(NormaliseSpaces(record.data(), record.size()));
}

std::size_t NormaliseSpaces(char* record, std::size_t n) {
  return NormaliseSpacesFrom(record, n, FindOutsideStrings<' '>(record, 0, n));
}

std::size_t NormaliseSpacesFrom(char* record, std::size_t n, std::size_t firstSpace) {
  // Repeatedly replacing " ;", " =", "= ", " ,", ", " and " #" outside strings until none is
  // left removes exactly the runs of spaces outside strings that stand before one of ";=,#" or
  // after one of "=,"; the spaces of strings stay as they are.
  std::size_t out = firstSpace;
  if (out >= n) return n;  // most records hold no space at all
  // Each turn takes one run of spaces (at i) and the text after it up to the next space.
  for (std::size_t i = out; i < n;) {
    std::size_t end = i;
    while (end < n && record[end] == ' ') ++end;
    // Writing stays behind reading, so record[i - 1] still holds the original character.
    const char before = i > 0 ? record[i - 1] : '\0';
    const char after = end < n ? record[end] : '\0';
    const bool drop = after == ';' || after == '=' || after == ',' || after == '#' ||
                      before == '=' || before == ',';
    if (!drop) {
      std::memset(record + out, ' ', end - i);
      out += end - i;
    }
    const std::size_t stop = FindOutsideStrings<' '>(record, end, n);
    if (out != end) std::memmove(record + out, record + end, stop - end);
    out += stop - end;
    i = stop;
  }
  return out;
}

}  // namespace quorvel
