#include "diagramfile/diagramfile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "diagramfile/fileforms.h"
#include "platform/timeslice.h"
#include "shell/settingsstore.h"
#include "shell/settingstext.h"

namespace quorvel {

namespace {

bool EndsWith(const std::string& s, const char* end) {
  const std::size_t n = std::char_traits<char>::length(end);
  return s.size() >= n && s.compare(s.size() - n, n, end) == 0;
}

// Lines of the file text, each ended by CR LF (a lone CR ends one too).
class Lines {
 public:
  explicit Lines(std::string text) : text_(std::move(text)) {}
  // The next line; throws when there is none.
  std::string Next() {
    if (pos_ >= text_.size()) throw ReadFailure{};
    const std::size_t cr = text_.find('\r', pos_);
    const std::size_t end = cr == std::string::npos ? text_.size() : cr;
    std::string line = text_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < text_.size()) pos_ += pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n' ? 2 : 1;
    return line;
  }
  std::size_t BytesRead() const { return pos_; }
  std::size_t Size() const { return text_.size(); }

  struct ReadFailure {};

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

template <typename T>
T Required(const std::optional<T>& value) {
  if (!value) throw Lines::ReadFailure{};
  return *value;
}

const char* const kToolbarDuringSave[] = {"OpenStep",     "OpenDiagram",  "SaveDiagram",
                                          "ClearDiagram", "PrintDiagram", "RemoveEntity"};

}  // namespace

std::string DefaultDiagramFileName(const std::string& name) {
  const auto replaceLast = [&](std::size_t n) { return name.substr(0, name.size() - n) + ".trl"; };
  if (EndsWith(name, ".p21") || EndsWith(name, ".stp")) return replaceLast(4);
  if (EndsWith(name, "step")) return name.size() >= 5 ? replaceLast(5) : std::string();
  if (EndsWith(name, ".dos")) {
    if (EndsWith(name, ".p21.dos") || EndsWith(name, ".stp.dos")) return replaceLast(8);
    if (EndsWith(name, "step.dos")) return name.size() >= 9 ? replaceLast(9) : std::string();
  }
  return {};
}

DiagramFile::DiagramFile(Platform& platform, StepSession& session, UserSettings& settings,
                         Diagram& diagram)
    : platform_(platform), session_(session), settings_(settings), diagram_(diagram) {}

void DiagramFile::Progress(double percent) { session_.window.SetProgress("barParse", percent); }

// ---- writing ----

std::string DiagramFile::DiagramFileText() {
  std::string out;
  auto line = [&](const std::string& text) { out.append(text).append("\r\n"); };
  auto number = [&](double v) { line(NumberText(v)); };
  const HeaderFields& h = session_.header;
  const UserSettings& s = settings_;
  const GraphicSettings& g = diagram_.Graphics;
  const InstanceTable& table = session_.table;
  const Diagram& d = diagram_;
  const std::int32_t instances = table.InstanceCount;
  const double units = std::max(1, instances + d.BoxCount());
  TimeSlice slice(platform_);

  line("Trellith;");
  line("MetaData;");
  line(kDiagramFileVersion);
  for (const std::string* field :
       {&h.CurrentFileName, &h.FileDescription, &h.ImplementationLevel, &h.HeaderFileName,
        &h.TimeStamp, &h.Author, &h.Organization, &h.PreprocessorVersion, &h.OriginatingSystem,
        &h.Authorization, &h.FileSchema})
    line(OneLine(*field));
  line(TruthText(s.StraightConnections));
  line(TruthText(s.SnapToGrid));
  number(s.ColorBack);
  number(s.ColorFore);
  number(s.ColorActive);
  for (const FontSpec* f : {&s.FontEntity, &s.FontLabel}) {
    line(TruthText(f->Bold));
    line(TruthText(f->Italic));
    line(OneLine(f->Name));
    line(SizeText(f->Size));
    line(TruthText(f->Strikethrough));
    line(TruthText(f->Underline));
  }
  line(std::to_string(g.PointerSize));
  line(std::to_string(g.PointerDistance));
  line(std::to_string(g.LineThickness));
  line(TruthText(g.HollowPointer));
  line(std::to_string(g.GridWidth));
  line(std::to_string(g.CornerRadius));
  line(TruthText(g.OptionalDotted));

  line("Entities;");
  line(std::to_string(instances));
  for (std::int32_t i = 1; i <= instances; ++i) {
    const clsEntity& e = table[i];
    session_.op.UnitsDone = i;
    if (slice.Due()) {
      Progress(i / units * 100);
      platform_.DoEvents();
    }
    line(OneLine(e.EntityNr()));
    line(OneLine(e.EntityName()));
    number(e.TextBoxIndex());
    number(e.CountRelated());
    for (std::int32_t j = 1; j <= e.CountRelated(); ++j) line(OneLine(e.Related(j)));
    number(e.CountRelatedIndex());
    for (std::int32_t j = 1; j <= e.CountRelatedIndex(); ++j) number(e.RelatedIndex(j));
    number(e.CountRelating());
    for (std::int32_t j = 1; j <= e.CountRelating(); ++j) {
      line(OneLine(e.Relating(j)));
      number(e.RelatingIndex(j));
    }
    number(e.CountAttributes());
    for (std::int32_t j = 1; j <= e.CountAttributes(); ++j) line(OneLine(e.Attributes(j)));
  }

  line("Boxes;");
  line(std::to_string(d.BoxCount()));
  for (std::int32_t i = 1; i <= d.BoxCount(); ++i) {
    const DiagramBox& b = d.Box(i);
    if (slice.Due()) {
      Progress((instances + i) / units * 100);
      platform_.DoEvents();
    }
    number(b.BoxInstance);
    line(TruthText(b.BoxIsAttribute));
    number(b.BoxAttribute);
    number(b.BoxForeColor);
    line(TruthText(b.BoxBold));
    line(OneLine(b.Text));
    for (const std::int32_t v : {b.Left, b.Top, b.Width, b.Height}) number(v);
  }
  line("Labels;");
  line(std::to_string(d.LabelCount()));
  for (std::int32_t i = 1; i <= d.LabelCount(); ++i) {
    const DiagramLabel& l = d.Label(i);
    number(l.LabelForeColor);
    line(TruthText(l.LabelBold));
    line(OneLine(l.Text));
    for (const std::int32_t v : {l.Left, l.Top, l.Width, l.Height}) number(v);
  }
  line("Links;");
  line(std::to_string(d.LinkCount()));
  for (std::int32_t i = 1; i <= d.LinkCount(); ++i) {
    const LinkRecord& k = d.Link(i);
    for (const std::int32_t v : {k.FromBox, k.ToBox, std::int32_t{k.Shape}, k.LabelIndex})
      number(v);
    number(k.Style);
  }
  line("EndTrellith;");
  return out;
}

bool DiagramFile::WriteDiagramFile(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  std::random_device random;
  const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".saving-" +
                                                     std::to_string(random() % 1000000));
  bool written = false;
  {
    const std::string text = DiagramFileText();
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (file) {
      file.write(text.data(), static_cast<std::streamsize>(text.size()));
      file.close();
      written = static_cast<bool>(file);
    }
  }
  std::error_code ec;
  if (written) fs::rename(temporary, target, ec);
  if (!written || ec) {
    fs::remove(temporary, ec);
    platform_.MsgBox(
        "Error accessing the output file. Please make sure that you have write access to the "
        "target directory, and, in case you want to overwrite an existing file, it is not "
        "write-protected.",
        kTrellith, MsgIcon::Critical);
    return false;
  }
  return true;
}

void DiagramFile::SaveDiagramFile() {
  FileDialogOptions options;
  options.title = "Save Trellith";
  options.filter = kDiagramFileFilter;
  options.initialDir = session_.DialogFolder();
  options.fileName = DefaultDiagramFileName(session_.header.CurrentFileName);
  options.overwritePrompt = true;
  const std::string path = platform_.ShowSave(options);
  if (path.empty()) return;

  WindowState& w = session_.window;
  w.pointer = Pointer::Hourglass;
  for (const char* key : kToolbarDuringSave) w.EnableButton(key, false);
  Progress(0);
  session_.op.UnitsDone = 1;
  session_.op.OperationStart = platform_.TickCount();
  session_.op.OperationMode = "Save";
  const bool saved = WriteDiagramFile(path);
  w.pointer = Pointer::Normal;
  for (const char* key : kToolbarDuringSave) w.EnableButton(key, true);
  if (diagram_.BoxCount() + diagram_.LabelCount() == 0) w.EnableButton("RemoveEntity", false);
  session_.op.OperationMode.clear();
  Progress(0);
  if (!saved) return;
  session_.RememberFolderOf(path);
  session_.hooks->LetzteDateienMenü(path);
  platform_.MsgBox("Trellith successfully saved", kTrellith, MsgIcon::Information);
}

// ---- reading ----

bool DiagramFile::LoadDiagramFile(std::string path) {
  if (path.empty()) {
    FileDialogOptions options;
    options.title = "Open an Trellith";
    options.filter = kDiagramFileFilter;
    options.initialDir = session_.DialogFolder();
    path = platform_.ShowOpen(options);
  }
  if (path.empty() || !EndsWith(path, ".trl")) return false;
  session_.RememberFolderOf(path);

  WindowState& w = session_.window;
  w.caption = kTrellith;
  if (!platform_.GetFileFacts(path).exists) {
    platform_.MsgBox("That file does not exist.", kTrellith, MsgIcon::Critical);
    return false;
  }
  std::string text;
  {
    std::ifstream file(path, std::ios::binary);
    if (file) text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file.is_open() || file.bad()) {
      platform_.MsgBox(
          "Error accessing the input file. Please make sure that you have read access to the "
          "file.",
          kTrellith, MsgIcon::Critical);
      return false;
    }
  }
  if (text.substr(0, 30).find("\r\n") == std::string::npos) {
    platform_.MsgBox(
        "This file either is either not a vaild Trellith or it is in Unix format. In the latter "
        "case, please convert it to Dos format first (e.g. open it and save it again using "
        "WordPad).",
        kTrellith, MsgIcon::Exclamation);
    return false;
  }

  Progress(0);
  LongOperation& op = session_.op;
  op.FileLength = static_cast<std::int64_t>(text.size());
  op.BytesRead = 0;
  op.OperationStart = platform_.TickCount();
  op.OperationMode = "Datei";
  Lines lines(std::move(text));
  std::string section = "Header";
  InstanceTable& table = session_.table;
  TimeSlice slice(platform_);
  auto update = [&] {
    op.BytesRead = static_cast<std::int64_t>(lines.BytesRead());
    if (!slice.Due()) return;
    Progress(100.0 * static_cast<double>(lines.BytesRead()) / static_cast<double>(lines.Size()));
    platform_.DoEvents();
  };

  try {
    if (lines.Next() != "Trellith;") {
      op.OperationMode.clear();
      platform_.MsgBox("This file doesn't seem to be a valid Trellith.", kTrellith,
                       MsgIcon::Exclamation);
      return false;
    }

    // From here on the previous table and diagram are gone.
    w.pointer = Pointer::Hourglass;
    table.InstanceCount = 0;
    session_.tableComplete = false;
    if (diagram_.BoxCount() > 0 || diagram_.LabelCount() >= 1) diagram_.ClearDiagram();
    diagram_.ResetTables();
    for (const char* key :
         {"OpenStep", "OpenDiagram", "SaveDiagram", "ClearDiagram", "PrintDiagram", "RemoveEntity",
          "Snapshot", "Liste", "Suchen", "ParseFile", "FileInfo", "Label"})
      w.EnableButton(key, false);
    session_.hooks->LoadDefaults();
    w.Enable("mnuFile", false);
    w.Enable("mnuFileInfo", false);
    w.lists["cmbEntityWahl"] = ListState{};
    w.Enable("cmbEntityWahl", false);
    w.Enable("picDiagram", false);

    lines.Next();
    const std::string version = lines.Next();
    if (version == "1.1") {
      platform_.MsgBox("The Trellith you tried to open was saved with an older version (" +
                           version +
                           ") of this program. Due to changes in the file format, only the "
                           "parsed STEP file will be loaded, but not any diagram saved in the "
                           "file.",
                       kTrellith, MsgIcon::Information);
    } else if (version != kDiagramFileVersion) {
      op.OperationMode.clear();
      w.EnableButton("OpenStep");
      w.EnableButton("OpenDiagram");
      w.Enable("mnuFile", true);
      w.Enable("mnuSaveParsed", false);
      w.Enable("mnuDrucken", false);
      w.pointer = Pointer::Normal;
      w.panels["Status"] = "No STEP File loaded.";
      platform_.MsgBox(
          version < kDiagramFileVersion
              ? "The Trellith you tried to open was saved with an old version (" + version +
                    ") of this program which is no longer supported. Please load the "
                    "corresponding STEP file and start over."
              : std::string("The Trellith you tried to open was created with a newer version of "
                            "this program than the one you are using. Please update to the "
                            "latest version available from the Quorvel Tools homepage."),
          kTrellith, MsgIcon::Exclamation);
      return false;
    }

    HeaderFields header;
    for (std::string* field :
         {&header.CurrentFileName, &header.FileDescription, &header.ImplementationLevel,
          &header.HeaderFileName, &header.TimeStamp, &header.Author, &header.Organization,
          &header.PreprocessorVersion, &header.OriginatingSystem, &header.Authorization,
          &header.FileSchema})
      *field = lines.Next();
    session_.header = header;

    UserSettings& s = settings_;
    s.StraightConnections = Required(ReadTruth(lines.Next()));
    s.SnapToGrid = Required(ReadTruth(lines.Next()));
    ShowSettingSwitches(s, w);
    s.ColorBack = Required(ReadInt32(lines.Next()));
    s.ColorFore = Required(ReadInt32(lines.Next()));
    s.ColorActive = Required(ReadInt32(lines.Next()));
    update();
    for (FontSpec* f : {&s.FontEntity, &s.FontLabel}) {
      f->Bold = Required(ReadTruth(lines.Next()));
      f->Italic = Required(ReadTruth(lines.Next()));
      f->Name = lines.Next();
      // A size no font can have is left at the default, as the stored settings do.
      const double size = Required(ReadNumber(lines.Next()));
      if (size > 0 && size <= kMaxFontSize) f->Size = size;
      f->Strikethrough = Required(ReadTruth(lines.Next()));
      f->Underline = Required(ReadTruth(lines.Next()));
    }
    GraphicSettings g;
    g.PointerSize = static_cast<std::int16_t>(Required(ReadInt16(lines.Next())));
    g.PointerDistance = static_cast<std::int16_t>(Required(ReadInt16(lines.Next())));
    g.LineThickness = static_cast<std::int16_t>(Required(ReadInt16(lines.Next())));
    g.HollowPointer = Required(ReadTruth(lines.Next()));
    g.GridWidth = static_cast<std::int16_t>(Required(ReadInt16(lines.Next())));
    if (version > "1.1") {
      g.CornerRadius = static_cast<std::int16_t>(Required(ReadInt16(lines.Next())));
      g.OptionalDotted = Required(ReadTruth(lines.Next()));
    }
    diagram_.Graphics = g;

    lines.Next();
    section = "Entities";
    const std::int32_t count = Required(ReadInt32(lines.Next()));
    if (count < 0 || count > kMaxInstances) throw Lines::ReadFailure{};
    table.Reset(count);
    const std::string& name = header.CurrentFileName;
    w.SetText(
        "lblDateiname",
        (name.size() < 20 ? name : name.substr(0, 10) + "......." + name.substr(name.size() - 10)) +
            " (" + std::to_string(count) + " entities)");
    ListState& list = w.lists["cmbEntityWahl"];
    list.items.reserve(static_cast<std::size_t>(count));
    // List lengths are not bounded by 16 bits: a record may hold more values (a picture's
    // pixels), and what was written must read back.
    auto listCount = [&] {
      const std::int32_t n = Required(ReadInt32(lines.Next()));
      if (n < 0) throw Lines::ReadFailure{};
      return n;
    };
    std::vector<std::int32_t> textBoxes(static_cast<std::size_t>(count) + 1, 0);
    for (std::int32_t i = 1; i <= count; ++i) {
      update();
      clsEntity& e = table.Append();
      const std::string nr = lines.Next();
      const std::string entityName = lines.Next();
      e.EntityNr(nr);
      e.EntityName(entityName);
      list.items.push_back(nr + "=" + entityName);
      textBoxes[static_cast<std::size_t>(i)] = Required(ReadInt16(lines.Next()));
      for (std::int32_t j = listCount(); j > 0; --j) e.AddRelated(lines.Next());
      for (std::int32_t j = listCount(); j > 0; --j) {
        const std::int32_t r = Required(ReadInt32(lines.Next()));
        if (r < 0 || r > count) throw Lines::ReadFailure{};
        e.AddRelatedIndex(r);
      }
      for (std::int32_t j = listCount(); j > 0; --j) {
        e.AddRelating(lines.Next());
        const std::int32_t r = Required(ReadInt32(lines.Next()));
        if (r < 0 || r > count) throw Lines::ReadFailure{};
        e.AddRelatingIndex(r);
      }
      for (std::int32_t j = listCount(); j > 0; --j) e.AddAttributes(lines.Next());
    }
    table.InstanceCount = count;

    std::vector<DiagramBox> boxes(1);
    std::vector<DiagramLabel> labels(1);
    std::vector<LinkRecord> links(1);
    if (version > "1.1") {
      lines.Next();
      section = "Textboxes";
      const std::int32_t boxCount = Required(ReadInt16(lines.Next()));
      if (boxCount < 0) throw Lines::ReadFailure{};
      auto position = [&] {
        const std::int32_t v = Required(ReadInt16(lines.Next()));
        return std::clamp(v, 0, kMaxTwips);
      };
      for (std::int32_t i = 1; i <= boxCount; ++i) {
        update();
        DiagramBox& b = boxes.emplace_back();
        b.BoxInstance = Required(ReadInt32(lines.Next()));
        if (b.BoxInstance < 1 || b.BoxInstance > count) throw Lines::ReadFailure{};
        b.BoxIsAttribute = Required(ReadTruth(lines.Next()));
        b.BoxAttribute = Required(ReadInt32(lines.Next()));
        b.BoxForeColor = Required(ReadInt32(lines.Next()));
        b.BoxBold = Required(ReadTruth(lines.Next()));
        b.Text = lines.Next();
        b.Left = position();
        b.Top = position();
        b.Width = position();
        b.Height = position();
      }
      // Every instance's box index names an instance box of that instance, or none.
      for (std::int32_t i = 1; i <= count; ++i) {
        const std::int32_t t = textBoxes[static_cast<std::size_t>(i)];
        if (t < 0 || t > boxCount) throw Lines::ReadFailure{};
        if (t > 0 && boxes[static_cast<std::size_t>(t)].BoxIsAttribute) throw Lines::ReadFailure{};
      }

      lines.Next();
      section = "Labels";
      const std::int32_t labelCount = Required(ReadInt16(lines.Next()));
      if (labelCount < 0) throw Lines::ReadFailure{};
      for (std::int32_t i = 1; i <= labelCount; ++i) {
        update();
        DiagramLabel& l = labels.emplace_back();
        l.LabelForeColor = Required(ReadInt32(lines.Next()));
        l.LabelBold = Required(ReadTruth(lines.Next()));
        l.Text = lines.Next();
        l.Left = position();
        l.Top = position();
        l.Width = position();
        l.Height = position();
      }

      lines.Next();
      section = "Links";
      const std::int32_t linkCount = Required(ReadInt16(lines.Next()));
      if (linkCount < 0) throw Lines::ReadFailure{};
      for (std::int32_t i = 1; i <= linkCount; ++i) {
        update();
        LinkRecord& k = links.emplace_back();
        k.FromBox = static_cast<std::int16_t>(Required(ReadInt16(lines.Next())));
        k.ToBox = static_cast<std::int16_t>(Required(ReadInt16(lines.Next())));
        k.Shape = static_cast<std::int16_t>(Required(ReadInt16(lines.Next())));
        k.LabelIndex = static_cast<std::int16_t>(Required(ReadInt16(lines.Next())));
        k.Style = static_cast<float>(Required(ReadNumber(lines.Next())));
        if (k.FromBox < 1 || k.FromBox > boxCount || k.ToBox < 1 || k.ToBox > boxCount ||
            k.LabelIndex < 0 || k.LabelIndex > labelCount || k.Shape < 0 || k.Shape > 2)
          throw Lines::ReadFailure{};
      }
      section = "End of File";
      lines.Next();
      for (std::int32_t i = 1; i <= count; ++i)
        table[i].TextBoxIndex(textBoxes[static_cast<std::size_t>(i)]);
    }
    diagram_.RestoreTables(std::move(boxes), std::move(labels), std::move(links));
  } catch (const Lines::ReadFailure&) {
    op.OperationMode.clear();
    w.SetText("lblDateiname", "");
    Progress(0);
    table.Reset(0);
    session_.tableComplete = false;
    diagram_.ResetTables();
    w.lists["cmbEntityWahl"] = ListState{};
    w.EnableButton("OpenStep");
    w.EnableButton("OpenDiagram");
    w.Enable("mnuFile", true);
    w.Enable("mnuSaveParsed", false);
    w.Enable("mnuDrucken", false);
    w.pointer = Pointer::Normal;
    w.panels["Status"] = "No STEP File loaded.";
    platform_.MsgBox("Error reading file in section '" + section + "'", kTrellith,
                     MsgIcon::Critical);
    return false;
  }

  // Completion: the diagram drawn, the list filled, the first item active.
  session_.tableComplete = true;
  Diagram& d = diagram_;
  d.ListMode = "Alles";
  if (d.BoxCount() > 0) {
    d.ActiveBox = 1;
    d.ActiveIsBox = true;
    for (std::int32_t i = 1; i <= d.BoxCount(); ++i) d.KästchenVerbinden(i, settings_.ColorFore);
    for (int k = 0; k < 4; ++k) d.ListeUmschalten();
    w.EnableButton("Liste");
    w.EnableButton("RemoveEntity");
    w.panels["Position"] = d.PositionText(d.Box(1));
    d.MachMaFrisch();
  } else if (d.LabelCount() > 0) {
    d.ActiveLabel = 1;
    d.ActiveIsBox = false;
    w.EnableButton("RemoveEntity");
    w.panels["Position"] = d.PositionText(d.Label(1));
  }
  op.OperationMode.clear();
  for (const char* key : {"OpenStep", "FileInfo", "OpenDiagram", "SaveDiagram", "ClearDiagram",
                          "PrintDiagram", "Snapshot", "Label", "Suchen"})
    w.EnableButton(key);
  for (const char* menu : {"mnuFile", "mnuFileInfo", "mnuSaveParsed", "mnuDrucken"})
    w.Enable(menu, true);
  ListState& list = w.lists["cmbEntityWahl"];
  list.selected = list.items.empty() ? -1 : 0;
  w.Enable("cmbEntityWahl", true);
  w.Enable("picDiagram", true);
  session_.hooks->LetzteDateienMenü(path);
  Progress(0);
  w.caption = std::string(kTrellith) + " - " + session_.header.CurrentFileName;
  w.pointer = Pointer::Normal;
  w.panels["Status"] = "Choose entity to add to Diagram";
  platform_.MsgBox("Trellith for " + session_.header.CurrentFileName + " with " +
                       std::to_string(table.InstanceCount) + " entities and " +
                       std::to_string(d.BoxCount() + d.LabelCount()) +
                       " placed items successfully loaded.",
                   kTrellith, MsgIcon::Information);
  return true;
}

}  // namespace quorvel
