#include "part21/linefeedcache.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "part21/linereader.h"

namespace quorvel {

namespace {

namespace fs = std::filesystem;

bool FileHasBareLineFeed(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;  // the reading pass reports what is wrong with the file
  constexpr std::size_t kBlock = 1 << 16;
  const std::unique_ptr<char[]> block(new char[kBlock]);
  char before = '\0';
  bool found = false;
  for (std::size_t got; !found && (got = std::fread(block.get(), 1, kBlock, f)) > 0;) {
    found = HasBareLineFeed(block.get(), got, before);
    before = block[got - 1];
  }
  std::fclose(f);
  return found;
}

// FNV-1a: a stable name for a path, the same in every run and on every system.
std::string PathHash(const std::string& path) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : path) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

struct CopyRecord {
  std::string source;
  std::int64_t length = -1, modified = -1, copyLength = -1;
};

// Length and modification time of a regular file, the time at the file system's own
// resolution (a file rewritten within the same millisecond still differs); false otherwise.
bool FactsOf(const std::string& path, std::int64_t& length, std::int64_t& modified) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return false;
  const fs::file_time_type time = fs::last_write_time(path, ec);
  if (ec) return false;
  length = static_cast<std::int64_t>(size);
  modified = static_cast<std::int64_t>(time.time_since_epoch().count());
  return true;
}

bool ReadRecord(const std::string& path, CopyRecord& r) {
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(std::getline(in, r.source) &&
                           in >> r.length >> r.modified >> r.copyLength);
}

bool WriteRecord(const std::string& path, const CopyRecord& r) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << r.source << '\n' << r.length << '\n' << r.modified << '\n' << r.copyLength << '\n';
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

bool NeedsLineFeedCopy(const std::string& path, const std::string& firstBytes) {
  return firstBytes.find("\r\n") == std::string::npos || FileHasBareLineFeed(path);
}

LineFeedCopyPlace PlaceOfLineFeedCopy(Platform& platform, const std::string& source) {
  LineFeedCopyPlace place;
  std::error_code ec;
  fs::path absolute = fs::absolute(source, ec);
  place.source = ec ? source : absolute.lexically_normal().string();
  place.folder = platform.CacheDirectory();
  // Without a cache folder (no home folder) the system's temporary folder serves; a relative
  // empty folder would put the copy next to whatever file is in the working directory.
  if (place.folder.empty()) place.folder = (fs::temp_directory_path(ec) / "Quorvel").string();
  // The file's own name keeps the folder readable; the hash of its path keeps files of the
  // same name in different folders apart.
  std::string name = fs::path(place.source).filename().string();
  if (name.size() > 80) name.resize(80);
  place.copy = (fs::path(place.folder) / (name + "-" + PathHash(place.source) + ".dos")).string();
  place.record = place.copy + ".source";
  return place;
}

bool LineFeedCopyIsCurrent(const LineFeedCopyPlace& place) {
  CopyRecord r;
  std::int64_t length, modified, copyLength, copyModified;
  return ReadRecord(place.record, r) && FactsOf(place.source, length, modified) &&
         FactsOf(place.copy, copyLength, copyModified) && r.source == place.source &&
         r.length == length && r.modified == modified && r.copyLength == copyLength;
}

CrLfCopyResult RunCachedCrLfCopy(Platform& platform, CrLfCopy& job, std::int64_t fileLength,
                                 std::int64_t& unitsDone) {
  unitsDone = 0;
  const LineFeedCopyPlace place = PlaceOfLineFeedCopy(platform, job.source);
  job.copy = place.copy;
  std::error_code ec;
  fs::create_directories(place.folder, ec);
  RemoveWrittenFile(place.record);
  if (fs::exists(place.record, ec)) return CrLfCopyResult::OutputError;
  // The facts are taken before reading: a file changed while it is copied is copied again.
  CopyRecord record;
  record.source = place.source;
  const bool sourceKnown = FactsOf(job.source, record.length, record.modified);
  const CrLfCopyResult result = RunCrLfCopy(job, fileLength, unitsDone);
  if (result != CrLfCopyResult::Done || !sourceKnown) return result;
  std::int64_t copyModified;
  if (!FactsOf(place.copy, record.copyLength, copyModified) || !WriteRecord(place.record, record)) {
    RemoveWrittenFile(place.record);
    RemoveWrittenFile(place.copy);
    return CrLfCopyResult::OutputError;
  }
  return result;
}

std::string LineFeedCopyNotWritten(const std::string& folder) {
  return "The file has Unix-type line feeds and must be copied with DOS line feeds before it is "
         "read, but the copy cannot be written to the cache folder " +
         folder +
         ". Please make sure that you have write access to it and that its disk is not "
         "full.";
}

}  // namespace quorvel
