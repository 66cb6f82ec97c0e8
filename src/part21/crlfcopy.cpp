#include "part21/crlfcopy.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/interruptcleanup.h"

namespace quorvel {

void RemoveWrittenFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

CrLfCopyResult RunCrLfCopy(const CrLfCopy& job, std::int64_t fileLength, std::int64_t& unitsDone) {
  unitsDone = 0;
  std::FILE* in = std::fopen(job.source.c_str(), "rb");
  if (!in) return CrLfCopyResult::InputError;
  std::FILE* out = std::fopen(job.copy.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    return CrLfCopyResult::OutputError;
  }
  const RemoveOnInterrupt unfinished(job.copy);
  bool writeOk = true;
  auto writeLine = [&](const char* text, std::size_t len) {
    if (len && std::fwrite(text, 1, len, out) != len) writeOk = false;
    if (std::fwrite("\r\n", 1, 2, out) != 2) writeOk = false;
  };
  auto finish = [&](CrLfCopyResult result) {
    std::fclose(in);
    if (std::fclose(out) != 0) writeOk = false;
    if (result == CrLfCopyResult::Done && !writeOk) result = CrLfCopyResult::OutputError;
    if (result != CrLfCopyResult::Done) RemoveWrittenFile(job.copy);
    unitsDone = 0;
    return result;
  };

  const std::int64_t blocks = fileLength / 1024;
  const std::int64_t rest = fileLength % 1024;
  unitsDone = 1;
  std::string buffer, pending;
  char block[1024];
  for (;; ++unitsDone) {
    if (unitsDone > blocks + 1) {
      // Text pending from a record that never reached its ";" is kept, joined with whatever
      // followed the last line feed.
      pending += buffer;
      writeLine(pending.data(), pending.size());
      return finish(CrLfCopyResult::Done);
    }
    const std::size_t want = unitsDone <= blocks ? 1024 : static_cast<std::size_t>(rest);
    const std::size_t got = std::fread(block, 1, want, in);
    if (got < want && std::ferror(in)) return finish(CrLfCopyResult::InputError);
    buffer.append(block, got);

    bool wrote = false;
    std::size_t start = 0;
    for (std::size_t lf; (lf = buffer.find('\n', start)) != std::string::npos; start = lf + 1) {
      const std::size_t len = lf - start;
      if (len > 0 && buffer[lf - 1] == '\r') {
        // A line that already ends with carriage return + line feed stays as it is (and ends
        // what was pending), so a file that mixes both line ends keeps every line.
        pending.append(buffer, start, len - 1);
        writeLine(pending.data(), pending.size());
        pending.clear();
        wrote = true;
      } else if (!job.joinRecords) {
        writeLine(buffer.data() + start, len);
        wrote = true;
      } else if (len == 0) {
        // An empty line inside a record does not end it; between records it is kept.
        if (pending.empty()) writeLine("", 0);
      } else if (buffer[lf - 1] == ';') {
        pending.append(buffer, start, len);
        writeLine(pending.data(), pending.size());
        pending.clear();
        wrote = true;
      } else {
        pending.append(buffer, start, len);
      }
    }
    buffer.erase(0, start);
    if (wrote && job.linesWritten) job.linesWritten(unitsDone);
    if (job.afterBlock && job.afterBlock(unitsDone)) return finish(CrLfCopyResult::Aborted);
    if (!writeOk) return finish(CrLfCopyResult::OutputError);
  }
}

}  // namespace quorvel
