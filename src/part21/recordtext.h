// Text procedures on one instance record, without knowledge of any schema.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Removes every /* ... */ comment in place; an unclosed comment runs to the end of the text.
void RemoveComments(std::string& text);

// The two flat lists of a record body (everything after the "="): entity names and values,
// each comma-separated, with the blanks around every piece trimmed.
struct SplitRecord {
  std::string names;
  std::string values;
};
SplitRecord SplitRecordBody(std::string_view body);

// The same split joined as names + "+" + values.
std::string ZeileZerlegen(std::string_view body);

// Blanks (spaces and tabs) around a token are not part of it.
std::string_view TrimBlanks(std::string_view text);

}  // namespace quorvel
