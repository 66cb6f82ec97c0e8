#include "part21/unix2dos.h"

#include <cstdio>

#include "platform/timeslice.h"

namespace quorvel {

namespace {

// Output file that remembers whether every write went through.
struct LineWriter {
  std::FILE* file = nullptr;
  bool ok = true;
  void Write(const std::string& text) {
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size()) ok = false;
    if (std::fwrite("\r\n", 1, 2, file) != 2) ok = false;
  }
  bool Close() {
    if (file && std::fclose(file) != 0) ok = false;
    file = nullptr;
    return ok;
  }
};

}  // namespace

bool Unix2Dos(StepSession& s, std::string& path) {
  LongOperation& op = s.op;
  WindowState& w = s.window;
  op.UnitsDone = 0;
  op.OperationMode = "Unix";
  const std::string copy = path + ".dos";
  w.SetProgress("barParse", 0);
  w.panels["Status"] = "Writing DOS file...";

  std::FILE* in = std::fopen(path.c_str(), "rb");
  LineWriter out;
  if (in) out.file = std::fopen(copy.c_str(), "wb");
  auto fail = [&](const std::string& message, MsgIcon icon) {
    if (in) std::fclose(in);
    const bool created = out.file != nullptr;
    out.Close();
    if (created) std::remove(copy.c_str());
    op.OperationMode.clear();
    op.UnitsDone = 0;
    s.platform.MsgBox(message, kTrellith, icon);
    return false;
  };
  if (!in) {
    return fail(
        "Error accessing the input file. Please make sure that you have read access to the file.",
        MsgIcon::Critical);
  }
  if (!out.file) {
    return fail("The file could not be converted, because the copy " + copy +
                    " cannot be written. Please make sure that you have write access to the "
                    "directory of the STEP file.",
                MsgIcon::Critical);
  }

  op.FileLength = s.platform.GetFileFacts(path).length;
  op.OperationStart = s.platform.TickCount();
  const std::int64_t blocks = op.FileLength / 1024;
  const std::int64_t rest = op.FileLength % 1024;
  op.UnitsDone = 1;
  TimeSlice slice(s.platform);
  std::string buffer, pending;
  char block[1024];
  for (;;) {
    if (op.UnitsDone > blocks + 1) {
      // The end: text still pending from a record that never reached its ";" is written too,
      // joined with whatever followed the last line feed.
      pending += buffer;
      out.Write(pending);
      std::fclose(in);
      op.OperationMode.clear();
      op.UnitsDone = 0;
      if (!out.Close()) {
        std::remove(copy.c_str());
        s.platform.MsgBox("Error writing the converted copy " + copy + ".", kTrellith,
                          MsgIcon::Critical);
        return false;
      }
      path = copy;
      return true;
    }
    const std::size_t want = op.UnitsDone <= blocks ? 1024 : static_cast<std::size_t>(rest);
    buffer.append(block, std::fread(block, 1, want, in));
    if (op.UnitsDone <= blocks && op.FileLength > 0)
      w.SetProgress("barParse", static_cast<double>(op.UnitsDone * 102400 / op.FileLength));

    std::size_t start = 0;
    for (std::size_t lf; (lf = buffer.find('\n', start)) != std::string::npos; start = lf + 1) {
      const std::size_t len = lf - start;
      if (len == 0) {
        // An empty line ends nothing inside a record: the record goes on with the next line.
        if (pending.empty()) out.Write(pending);
      } else if (buffer[lf - 1] == ';') {
        pending.append(buffer, start, len);
        out.Write(pending);
        pending.clear();
        w.SetText("lblDateiname", std::to_string(op.UnitsDone) + " kB converted ...");
      } else {
        pending.append(buffer, start, len);
      }
    }
    buffer.erase(0, start);

    slice.Yield();
    if (op.AbortRequested) return fail("Line feed conversion aborted.", MsgIcon::Critical);
    if (!out.ok) return fail("Error writing the converted copy " + copy + ".", MsgIcon::Critical);
    ++op.UnitsDone;
  }
}

}  // namespace quorvel
