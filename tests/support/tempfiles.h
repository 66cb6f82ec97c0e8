// A temporary folder per test for small fixture files written by the test itself.
#pragma once

#include <string>

namespace quorvel::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Writes bytes exactly as given to name inside the folder and returns the full path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& fullPath) const;
  bool Exists(const std::string& fullPath) const;

 private:
  std::string path_;
};

// A Part 21 file with CR LF line ends from its lines.
std::string StepText(std::initializer_list<std::string> lines, const std::string& eol = "\r\n");

}  // namespace quorvel::testing
