/*
 * Makes a uniquely named folder, writes and reads files byte for byte, and deletes the folder with
 * its contents when the object is destroyed.
 */
#include "support/tempfiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quorvel::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
  // mkdtemp fills in the X characters in place; on failure path_ stays empty.
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
  const std::string full = path_ + "/" + name;
  // The unnamed stream closes at the semicolon, so the file is flushed before its path is
  // returned.
  std::ofstream(full, std::ios::binary) << bytes;
  return full;
}

std::string TempDir::Read(const std::string& fullPath) const {
  std::ifstream in(fullPath, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempDir::Exists(const std::string& fullPath) const {
  return std::filesystem::exists(fullPath);
}

std::string StepText(std::initializer_list<std::string> lines, const std::string& eol) {
  std::string text;
  for (const std::string& line : lines) text += line + eol;
  return text;
}

}  // namespace quorvel::testing
