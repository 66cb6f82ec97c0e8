#include "model/recordnormaliser.h"

#include <cstring>

namespace quorvel {

void NormaliseRecord(std::string& record) {
  if (const std::size_t semicolon = record.find(';'); semicolon != std::string::npos)
    record.resize(semicolon + 1);
  record.resize(NormaliseSpaces(record.data(), record.size()));
}

std::size_t NormaliseSpaces(char* record, std::size_t n) {
  // Repeatedly replacing " ;", " =", "= ", " ,", ", " and " #" until none is left removes
  // exactly the runs of spaces that stand before one of ";=,#" or after one of "=,".
  const void* space = std::memchr(record, ' ', n);
  if (!space) return n;  // most records hold no space at all
  std::size_t out = static_cast<std::size_t>(static_cast<const char*>(space) - record);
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
  return out;
}

}  // namespace quorvel
