// Trellith's reading of its own diagram files (".trl"), which users keep, mail and edit: any
// bytes are read as one. A file is either read completely, giving a table and a diagram whose
// indexes all hold and which writes back to a file that reads back to the same text, or
// refused with a message, leaving no table behind.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "diagramfile/diagramfile.h"
#include "fuzzcheck.h"
#include "support/fakeplatform.h"

using namespace quorvel;

namespace {

struct Reader {
  testing::FakePlatform platform;
  WindowState window;
  StepSession session{platform, window};
  UserSettings settings;
  Diagram diagram{platform, session, settings};
  DiagramFile file{platform, session, settings, diagram};
  Reader() {
    diagram.View.FensterWidth = 9000;
    diagram.View.FensterHeight = 6000;
  }
};

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every index of the loaded tables points at something that exists.
void CheckConsistent(Reader& r) {
  const InstanceTable& table = r.session.table;
  const std::int32_t n = table.InstanceCount;
  FUZZ_CHECK(n >= 0, "the count is a count");
  for (std::int32_t i = 1; i <= n; ++i) {
    const clsEntity& e = table[i];
    for (std::int32_t k = 1; k <= e.CountRelatedIndex(); ++k)
      FUZZ_CHECK(e.RelatedIndex(k) >= 0 && e.RelatedIndex(k) <= n, "reference index in table");
    const std::int32_t box = e.TextBoxIndex();
    FUZZ_CHECK(box >= 0 && box <= r.diagram.BoxCount(), "an instance's box exists");
    if (box > 0) FUZZ_CHECK(!r.diagram.Box(box).BoxIsAttribute, "an instance's box is its own");
  }
  for (std::int32_t b = 1; b <= r.diagram.BoxCount(); ++b) {
    const DiagramBox& box = r.diagram.Box(b);
    FUZZ_CHECK(box.BoxInstance >= 1 && box.BoxInstance <= n, "a box shows an instance");
    FUZZ_CHECK(box.Width >= 0 && box.Height >= 0, "no negative sizes");
  }
  for (std::int32_t k = 1; k <= r.diagram.LinkCount(); ++k) {
    const LinkRecord& link = r.diagram.Link(k);
    FUZZ_CHECK(link.FromBox >= 1 && link.FromBox <= r.diagram.BoxCount() && link.ToBox >= 1 &&
                   link.ToBox <= r.diagram.BoxCount(),
               "links join boxes");
    FUZZ_CHECK(link.LabelIndex >= 0 && link.LabelIndex <= r.diagram.LabelCount(),
               "a link's label exists");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const testing::TempDir& dir = fuzz::Scratch();
  const std::string path =
      dir.Write("input.trl", std::string(reinterpret_cast<const char*>(data), size));
  Reader first;
  const bool loaded = first.file.LoadDiagramFile(path);
  FUZZ_CHECK(first.session.op.OperationMode.empty(), "no operation is left running");
  FUZZ_CHECK(fuzz::Listing(dir.path()) == "input.trl\n", "nothing is written beside the file");
  if (!loaded) {
    FUZZ_CHECK(!first.platform.messages.empty(), "a refused file gets a message");
    FUZZ_CHECK(first.session.table.InstanceCount == 0 && first.diagram.BoxCount() == 0,
               "a refused file leaves no table and no diagram");
    return 0;
  }
  CheckConsistent(first);
  first.diagram.Display();

  // What was read writes back, and that reads back to the same text.
  const std::string again = dir.path() + "/again.trl";
  FUZZ_CHECK(first.file.WriteDiagramFile(again), "a loaded diagram can be written");
  const std::string written = Bytes(again);
  Reader second;
  FUZZ_CHECK(second.file.LoadDiagramFile(again), "a written diagram reads back");
  CheckConsistent(second);
  FUZZ_CHECK(second.file.DiagramFileText() == written, "a written diagram reads back the same");
  return 0;
}
