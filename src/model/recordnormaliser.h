// Normalising one instance record before it is split: cut after its first ";" outside strings
// and remove the spaces outside strings next to "=", "," and ";" and before "#". Other spaces
// (before "(" or ")", and every space of a string) stay.
#pragma once

#include <cstddef>
#include <string>

namespace quorvel {

void NormaliseRecord(std::string& record);

// The spaces alone, on size characters in place (a record already cut after its ";", in the
// parser's text store); returns the new size.
std::size_t NormaliseSpaces(char* record, std::size_t size);
// The same where no space stands outside strings before firstSpace (the first such space, or
// size for none).
std::size_t NormaliseSpacesFrom(char* record, std::size_t size, std::size_t firstSpace);

}  // namespace quorvel
