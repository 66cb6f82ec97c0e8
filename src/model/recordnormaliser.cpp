#include "model/recordnormaliser.h"

namespace quorvel {

void NormaliseRecord(std::string& record) {
  const std::size_t semicolon = record.find(';');
  if (semicolon != std::string::npos) record.resize(semicolon + 1);
  // Repeatedly replacing " ;", " =", "= ", " ,", ", " and " #" until none is left removes
  // exactly the runs of spaces that stand before one of ";=,#" or after one of "=,".
  std::size_t out = record.find(' ');
  if (out == std::string::npos) return;  // most records hold no space at all
  const std::size_t n = record.size();
  for (std::size_t i = out; i < n;) {
    if (record[i] != ' ') {
      record[out++] = record[i++];
      continue;
    }
    std::size_t end = i;
    while (end < n && record[end] == ' ') ++end;
    // Writing stays behind reading, so record[i - 1] still holds the original character.
    const char before = i > 0 ? record[i - 1] : '\0';
    const char after = end < n ? record[end] : '\0';
    const bool drop = after == ';' || after == '=' || after == ',' || after == '#' ||
                      before == '=' || before == ',';
    if (!drop)
      for (std::size_t k = i; k < end; ++k) record[out++] = ' ';
    i = end;
  }
  record.resize(out);
}

}  // namespace quorvel
