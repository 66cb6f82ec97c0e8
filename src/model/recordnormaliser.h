// Normalising one instance record before it is split: cut after its first ";" and remove the
// spaces next to "=", "," and ";" and before "#". Other spaces (before "(" or ")") stay.
#pragma once

#include <string>

namespace quorvel {

void NormaliseRecord(std::string& record);

}  // namespace quorvel
