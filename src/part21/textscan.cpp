#include "part21/textscan.h"

namespace quorvel {

std::vector<std::pair<std::size_t, std::size_t>> CommentFreePieces(std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  const std::size_t n = text.size();
  std::size_t start = 0;  // where the piece being kept began
  TextScanner scan;
  for (std::size_t i = 0; i < n; ++i) {
    const TextScanner::Where before = scan.Now();
    const TextScanner::Where now = scan.Step(text[i]);
    if (before != TextScanner::Where::Comment && now == TextScanner::Where::Comment) {
      // A comment opens at this "*": the "/" before it, the last character kept so far, goes
      // with it.
      if (i > start) pieces.emplace_back(start, i - start);
      if (!pieces.empty() && --pieces.back().second == 0) pieces.pop_back();
    } else if (before == TextScanner::Where::Comment && now == TextScanner::Where::Comment &&
               scan.Now() == TextScanner::Where::Text) {
      start = i + 1;  // the comment closed with this "/"
    }
  }
  if (scan.Now() != TextScanner::Where::Comment && n > start) pieces.emplace_back(start, n - start);
  return pieces;
}

}  // namespace quorvel
