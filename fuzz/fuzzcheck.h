// What the fuzz entry points share: a scratch folder per process, and the check that turns a
// broken promise into a crash libFuzzer reports (with the input that caused it).
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/tempfiles.h"

#define FUZZ_CHECK(condition, what)                                                      \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

namespace quorvel::fuzz {

// One folder for the whole run; emptied before every input.
inline const quorvel::testing::TempDir& Scratch() {
  static const quorvel::testing::TempDir dir;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path(), ec))
    std::filesystem::remove_all(entry.path(), ec);
  return dir;
}

// Names of the files and folders directly in a folder, sorted.
inline std::string Listing(const std::string& folder) {
  std::string names;
  std::error_code ec;
  std::vector<std::string> all;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    all.push_back(entry.path().filename().string());
  std::sort(all.begin(), all.end());
  for (const std::string& n : all) names += n + "\n";
  return names;
}

}  // namespace quorvel::fuzz
