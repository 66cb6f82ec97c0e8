#include "part21/headerfields.h"

#include <string_view>
#include <vector>

#include "part21/recordtext.h"
#include "part21/textscan.h"

namespace quorvel {

namespace {

constexpr auto npos = std::string_view::npos;

// The parameters of a header record ("KEYWORD(p1,p2,...);", comments removed), each as it
// stands: its list is the text after the first "(" outside strings up to the ")" that closes
// it, split at the commas outside strings and nested lists. A record cut short ends its list.
std::vector<std::string_view> Parameters(std::string_view record) {
  std::vector<std::string_view> parameters;
  const std::size_t open = FindOutsideStrings<'('>(record.data(), 0, record.size());
  if (open == record.size()) return parameters;
  std::size_t depth = 0, start = open + 1;
  StringState string = StringState::Out;
  for (std::size_t k = open + 1; k < record.size(); ++k) {
    const char c = record[k];
    const bool outside = string == StringState::Out;
    string = NextStringState(string, c);
    if (!outside || c == '\'') {
      continue;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && depth > 0) {
      --depth;
    } else if ((c == ',' || c == ')') && depth == 0) {
      parameters.push_back(record.substr(start, k - start));
      if (c == ')') return parameters;
      start = k + 1;
    }
  }
  // Cut short: what is there is the last parameter.
  if (start < record.size() || !parameters.empty()) parameters.push_back(record.substr(start));
  return parameters;
}

// A parameter as a field: a string without its apostrophes ("''" is one apostrophe of the
// text), a list as "(" + its elements as fields joined by "," + ")", an unset parameter ("$")
// empty, anything else as it stands without its blanks. Lists nested deeper than any header
// needs stand as they are.
std::string FieldText(std::string_view parameter, bool keepParentheses = true, int depth = 0) {
  const std::string_view p = TrimBlanks(parameter);
  if (!p.empty() && p.front() == '(' && depth < 8) {
    std::string out = keepParentheses ? "(" : "";
    bool first = true;
    for (std::string_view element : Parameters(p)) {
      if (!first) out += ',';
      out += FieldText(element, true, depth + 1);
      first = false;
    }
    if (keepParentheses) out += ')';
    return out;
  }
  if (!p.empty() && p.front() == '\'') {
    // Escapes stay as they are ("\S\'" with its apostrophe); "''" is one apostrophe.
    std::string out;
    StringState string = StringState::In;
    for (std::size_t k = 1; k < p.size(); ++k) {
      string = NextStringState(string, p[k]);
      if (string != StringState::Out) {
        out += p[k];
      } else if (k + 1 < p.size() && p[k + 1] == '\'') {
        out += '\'';
        string = StringState::In;
        ++k;
      } else {
        break;  // the closing apostrophe
      }
    }
    return out;
  }
  if (p == "$") return {};
  return std::string(p);
}

std::string FieldAt(const std::vector<std::string_view>& parameters, std::size_t k) {
  return k < parameters.size() ? FieldText(parameters[k]) : std::string();
}

}  // namespace

void ExtractHeaderFields(std::string description, std::string name, std::string schema,
                         HeaderFields& f) {
  RemoveComments(description);
  RemoveComments(name);
  RemoveComments(schema);

  const std::vector<std::string_view> d = Parameters(description);
  f.FileDescription = FieldAt(d, 0);
  f.ImplementationLevel = FieldAt(d, 1);

  const std::vector<std::string_view> n = Parameters(name);
  std::string* const nameFields[] = {
      &f.HeaderFileName,      &f.TimeStamp,         &f.Author,       &f.Organization,
      &f.PreprocessorVersion, &f.OriginatingSystem, &f.Authorization};
  for (std::size_t k = 0; k < 7; ++k) *nameFields[k] = FieldAt(n, k);

  const std::vector<std::string_view> s = Parameters(schema);
  f.FileSchema = s.empty() ? std::string() : FieldText(s[0], false);
}

}  // namespace quorvel
