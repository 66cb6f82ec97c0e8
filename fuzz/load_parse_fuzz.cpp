// Trellith's reading of outside input: any bytes as a Part 21 file through loading and parsing.
// Either step may refuse the file, but always with one message, leaving a consistent table and
// nothing written next to the file.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzcheck.h"
#include "model/stepparser.h"
#include "part21/stepfileloader.h"
#include "support/fakeplatform.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const testing::TempDir& dir = fuzz::Scratch();
  const std::string path =
      dir.Write("input.stp", std::string(reinterpret_cast<const char*>(data), size));
  testing::FakePlatform platform;
  platform.cacheDirectory = dir.path() + "/cache";
  WindowState window;
  StepSession session(platform, window);

  OpenStepFile(session, path);
  FUZZ_CHECK(fuzz::Listing(dir.path()) == "cache\ninput.stp\n" ||
                 fuzz::Listing(dir.path()) == "input.stp\n",
             "nothing but the cache is written beside the file");
  const bool loaded = platform.messages.empty();
  FUZZ_CHECK(loaded || platform.messages.size() == 1, "a refused file gets one message");
  FUZZ_CHECK(loaded == (window.panels["Status"] == "Ready to parse file..."),
             "the status says whether a file is loaded");
  FUZZ_CHECK(session.op.OperationMode.empty() && !session.op.AbortRequested,
             "no operation is left running");
  if (!loaded) return 0;
  // The parser makes room for the records the loader counted: each of them stands in the input.
  FUZZ_CHECK(session.op.InstanceRecords >= 0 &&
                 static_cast<std::uint64_t>(session.op.InstanceRecords) <= size,
             "the records counted are backed by the input");

  ParseStepFile(session);
  FUZZ_CHECK(platform.messages.size() == 1, "a parse ends with one message");
  FUZZ_CHECK(session.op.OperationMode.empty(), "no operation is left running");
  const InstanceTable& table = session.table;
  if (!session.tableComplete) {
    FUZZ_CHECK(table.InstanceCount == 0, "a failed parse leaves no table");
    return 0;
  }
  const std::int32_t n = table.InstanceCount;
  FUZZ_CHECK(n >= 0 && static_cast<std::uint64_t>(n) <= size,
             "every record of the table stands in the input");
  // Back-references of every record, sorted, so each reference is checked in log time: files
  // full of one duplicated name make the lists long.
  std::vector<std::vector<std::int32_t>> back(static_cast<std::size_t>(n) + 1);
  std::int64_t related = 0, relating = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const clsEntity& record = table[i];
    FUZZ_CHECK(record.CountRelating() == record.CountRelatingIndex(),
               "every back-reference has its index");
    for (std::int32_t m = 1; m <= record.CountRelatingIndex(); ++m)
      back[i].push_back(record.RelatingIndex(m));
    std::sort(back[i].begin(), back[i].end());
    relating += record.CountRelatingIndex();
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    const clsEntity& record = table[i];
    for (std::int32_t k = 1; k <= record.CountRelatedIndex(); ++k) {
      const std::int32_t j = record.RelatedIndex(k);
      FUZZ_CHECK(j >= 1 && j <= n, "reference indexes lie in the table");
      FUZZ_CHECK(std::binary_search(back[j].begin(), back[j].end(), i),
                 "the referenced record refers back");
    }
    related += record.CountRelatedIndex();
  }
  FUZZ_CHECK(related == relating, "references and back-references pair up");
  return 0;
}
