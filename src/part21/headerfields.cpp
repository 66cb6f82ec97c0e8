#include "part21/headerfields.h"

#include <algorithm>
#include <string_view>

#include "part21/recordtext.h"

namespace quorvel {

namespace {

constexpr auto npos = std::string::npos;

std::string WithoutApostrophes(std::string value) {
  value.erase(std::remove(value.begin(), value.end(), '\''), value.end());
  return value;
}

// Reads the header texts front to back: each field is the piece from its start character to
// its end character, after which the text is cut behind that end character.
class FieldCutter {
 public:
  explicit FieldCutter(std::string text) : text_(std::move(text)) {}

  // The piece from the first `start` (or the given position) up to, not including, the first
  // `end` after it; the end is searched from the start on, so a delimiter that stands earlier
  // (several authors, a missing field) cannot make the piece run backwards. A list field ends
  // at the first `end` after its closing parenthesis, so it is taken whole.
  std::string Piece(std::size_t p, char end, bool wholeList, bool cut) {
    if (p == npos) return {};
    std::size_t from = p;
    if (wholeList) {
      const std::size_t closing = text_.find(')', p);
      if (closing != npos) from = closing;
    }
    std::size_t q = text_.find(end, from);
    if (q == npos) q = text_.size();
    std::string value = WithoutApostrophes(text_.substr(p, q - p));
    if (cut) text_.erase(0, std::min(q + 1, text_.size()));
    return value;
  }

  std::string Field(char start, char end, bool cut = true) {
    return Piece(text_.find(start), end, start == '(', cut);
  }

  std::size_t SecondOpening() const {
    const std::size_t first = text_.find('(');
    return first == npos ? npos : text_.find('(', first + 1);
  }

 private:
  std::string text_;
};

}  // namespace

void ExtractHeaderFields(std::string description, std::string name, const std::string& schema,
                         HeaderFields& f) {
  RemoveComments(description);
  RemoveComments(name);

  FieldCutter d(std::move(description));
  // The description's first comma ends it, even inside its list: (('A','B'),'2;1') gives (A.
  f.FileDescription = d.Piece(d.SecondOpening(), ',', false, true);
  f.ImplementationLevel = d.Field('\'', ')', false);

  FieldCutter n(std::move(name));
  f.HeaderFileName = n.Field('\'', ',');
  f.TimeStamp = n.Field('\'', ',');
  f.Author = n.Field('(', ',');
  f.Organization = n.Field('(', ',');
  f.PreprocessorVersion = n.Field('\'', ',');
  f.OriginatingSystem = n.Field('\'', ',');
  f.Authorization = n.Field('\'', ')', false);

  f.FileSchema = FieldCutter(schema).Field('\'', ')', false);
}

}  // namespace quorvel
