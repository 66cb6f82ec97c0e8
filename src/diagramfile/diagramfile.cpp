/*
 * Saves and loads the header, settings, instance table and diagram as a text file with one value
 * to a line. The kSections table gives the order for both directions, and since values carry no
 * names, each reader must take its lines exactly as the matching writer puts them. Header,
 * settings and instances go straight into the session while loading; boxes, labels and links wait
 * in a Reading until the sections are through, because later ones are checked against earlier
 * ones. Bad data, a refused version and Cancel travel as exceptions to LoadDiagramFile and
 * WriteDiagramFile, which clean up and tell the user.
 */
#include "diagramfile/diagramfile.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <optional>

#include "diagram/advancedsettings.h"
#include "diagramfile/fileforms.h"
#include "diagramfile/linesource.h"
#include "part21/linereader.h"
#include "platform/dialogfilter.h"
#include "platform/replacingfile.h"
#include "platform/samefile.h"
#include "platform/timeslice.h"
#include "shell/settingsstore.h"
#include "shell/settingstext.h"

namespace quorvel {

namespace {

constexpr const char* kSignature = "Trellith;";
constexpr const char* kOlderVersion = "1.1";
constexpr const char* kOutputError =
    "Error accessing the output file. Please make sure that you have write access to the target "
    "directory, and, in case you want to overwrite an existing file, it is not write-protected.";
constexpr const char* kSaveAborted = "File saving aborted.";
constexpr const char* kLoadAborted = "File loading aborted.";

// The user pressed Cancel.
struct Aborted {};
// A version this reader does not read.
struct UnsupportedVersion {
  std::string version;
};

// Turns a line that did not parse into a ReadFailure, so the section readers need no test per
// value. LoadDiagramFile catches it and names the section.
template <typename T>
T Required(const std::optional<T>& value) {
  if (!value) throw LineSource::ReadFailure{};
  return *value;
}

// What the sliders of the graphic-settings window reach, in twips (line thickness in pixels),
// on any screen of 72 dots per inch or more (20 twips per pixel or fewer): a stored value
// outside takes the default.
struct Reach {
  // The bounds start crossed over, so the first std::min and std::max set both. Until then Holds
  // is false for every value.
  std::int32_t min = INT32_MAX;
  std::int32_t max = INT32_MIN;
  bool Holds(std::int32_t v) const { return v >= min && v <= max; }
};

// The reach is worked out once, on the first call, as the union over 1 to 20 twips per pixel. A
// value stored on one screen is thus accepted on another with a different resolution.
const Reach& SliderReach(AdvancedSettings::Slider slider) {
  static const auto reach = [] {
    std::array<Reach, AdvancedSettings::kSliderCount> r;
    for (int tpp = 1; tpp <= 20; ++tpp) {
      const AdvancedSettings window(GraphicSettings{}, tpp);
      for (int s = 0; s < AdvancedSettings::kSliderCount; ++s) {
        // Slider ranges are in pixels and become twips here: a range of 2 to 10 at 15 twips per
        // pixel widens the reach to take in 30 to 150. Line thickness is stored in pixels and
        // stays as it is.
        const int unit = s == AdvancedSettings::sldDicke ? 1 : window.tpp;
        const SliderState& range = window.sliders[s];
        // A slider may run from its larger end to its smaller, so the ends are put in order before
        // they are compared.
        r[s].min = std::min(r[s].min, std::min(range.min, range.max) * unit);
        r[s].max = std::max(r[s].max, std::max(range.min, range.max) * unit);
      }
    }
    return r;
  }();
  return reach[slider];
}

// SaveDiagramFile runs through this list twice, to disable the buttons and to enable them again,
// so a button added here is handled on both sides.
const char* const kToolbarDuringSave[] = {"OpenStep",     "OpenDiagram",  "SaveDiagram",
                                          "ClearDiagram", "PrintDiagram", "RemoveEntity"};

}  // namespace

// One load: the lines, the version read, and the diagram's tables until they are complete.
struct DiagramFile::Reading {
  LineSource lines;
  std::string version;
  std::function<void()> afterRecord;  // progress and Cancel
  // From index 1, as the tables are: each instance's box (checked against the boxes), the boxes,
  // labels and links.
  std::vector<std::int32_t> textBoxes = std::vector<std::int32_t>(1);
  std::vector<DiagramBox> boxes = std::vector<DiagramBox>(1);
  std::vector<DiagramLabel> labels = std::vector<DiagramLabel>(1);
  std::vector<LinkRecord> links = std::vector<LinkRecord>(1);

  std::string Text() { return std::string(lines.Next()); }
  std::int32_t Int16() { return Required(ReadInt16(lines.Next())); }
  std::int32_t Int32() { return Required(ReadInt32(lines.Next())); }
  bool Truth() { return Required(ReadTruth(lines.Next())); }
  double Number() { return Required(ReadNumber(lines.Next())); }
  // A negative count fails at once. The countdown loops in ReadInstances would otherwise take it
  // for an empty list and read on.
  std::int32_t Count() {
    const std::int32_t n = Int32();
    if (n < 0) throw LineSource::ReadFailure{};
    return n;
  }
  // A position or size in twips, within the surface.
  std::int32_t Twips() { return std::clamp(Int16(), 0, kMaxTwips); }
  // A graphic setting within the slider's reach, or else its default.
  std::int16_t Setting(AdvancedSettings::Slider slider, std::int16_t fallback) {
    // Int16 has already limited the value to 16 bits, so the cast loses nothing. A number out of
    // reach only falls back, but a line that is no number still fails the load.
    const std::int32_t v = Int16();
    return SliderReach(slider).Holds(v) ? static_cast<std::int16_t>(v) : fallback;
  }
  // An index 0..count.
  std::int32_t Index(std::int32_t count) {
    // Tables count from 1, so 0 names no record and is let through. With a count of 3, the values
    // 0 to 3 pass and 4 fails.
    const std::int32_t v = Int32();
    if (v < 0 || v > count) throw LineSource::ReadFailure{};
    return v;
  }
  // Room for n records of at least minLines lines each, as far as the rest of the file can
  // hold them: a count in a damaged file reserves no more than the file backs.
  std::size_t Backed(std::int32_t n, int minLines) const {
    // Each line takes at least one byte, so the bytes left divided by minLines bound the records
    // that can follow. With 700 bytes left and 7 lines a record, a count of 1,000,000 reserves
    // room for 100.
    const std::int64_t rest = std::max<std::int64_t>(0, lines.Size() - lines.BytesRead());
    return static_cast<std::size_t>(std::min<std::int64_t>(n, rest / minLines));
  }
};

// One save: the text so far and what follows each record.
struct DiagramFile::Writing {
  // The text belongs to the caller and must outlive this object: a local string in
  // DiagramFileText, the buffer of the ReplacingFile in WriteDiagramFile.
  std::string& out;
  std::function<void(std::int64_t unitsDone)> afterRecord;  // progress, Cancel, flushing

  // Puts the text out unaltered, so it is for fixed words and formatted numbers, which hold no
  // line break.
  void Line(std::string_view text) { out.append(text).append("\r\n", 2); }
  // Values from the data go through AppendOneLine, because a line break inside one would shift
  // every value after it for the reader.
  void Text(std::string_view text) {
    AppendOneLine(out, text);
    out.append("\r\n", 2);
  }
  void Number(double v) {
    AppendNumberText(out, v);
    out.append("\r\n", 2);
  }
  void Number(std::int32_t v) {
    AppendNumberText(out, std::int64_t{v});
    out.append("\r\n", 2);
  }
  void Count(std::int32_t v) { Line(std::to_string(v)); }
  void Truth(bool v) { Line(TruthText(v)); }
};

// The file, in order. The signature line before them is tested when read; every section line
// is read without a test.
const DiagramFile::Section DiagramFile::kSections[] = {
    {"MetaData;", "Header", false, &DiagramFile::ReadHeader, &DiagramFile::WriteHeader},
    {nullptr, "Header", false, &DiagramFile::ReadSettings, &DiagramFile::WriteSettings},
    {"Entities;", "Entities", false, &DiagramFile::ReadInstances, &DiagramFile::WriteInstances},
    {"Boxes;", "Textboxes", true, &DiagramFile::ReadBoxes, &DiagramFile::WriteBoxes},
    {"Labels;", "Labels", true, &DiagramFile::ReadLabels, &DiagramFile::WriteLabels},
    {"Links;", "Links", true, &DiagramFile::ReadLinks, &DiagramFile::WriteLinks},
    {"EndTrellith;", "End of File", true, nullptr, nullptr},
};

// Proposes a name for the save dialog by swapping a STEP ending for .trl: part.stp, part.step and
// part.stp.dos all give part.trl. Other names give an empty string, and the dialog then opens
// without a proposal.
std::string DefaultDiagramFileName(const std::string& name) {
  const auto replaceLast = [&](std::size_t n) { return name.substr(0, name.size() - n) + ".trl"; };
  if (EndsWithAnyCase(name, ".p21") || EndsWithAnyCase(name, ".stp")) return replaceLast(4);
  // Five characters go, the four of the ending and the one before it. The name "step" alone has
  // only four, and without the length test the subtraction would wrap around.
  if (EndsWithAnyCase(name, "step")) return name.size() >= 5 ? replaceLast(5) : std::string();
  if (EndsWithAnyCase(name, ".dos")) {
    if (EndsWithAnyCase(name, ".p21.dos") || EndsWithAnyCase(name, ".stp.dos"))
      return replaceLast(8);
    // The same length test for nine characters, since "step.dos" itself has only eight.
    if (EndsWithAnyCase(name, "step.dos"))
      return name.size() >= 9 ? replaceLast(9) : std::string();
  }
  return {};
}

DiagramFile::DiagramFile(Platform& platform, StepSession& session, UserSettings& settings,
                         Diagram& diagram)
    : platform_(platform), session_(session), settings_(settings), diagram_(diagram) {}

void DiagramFile::Progress(double percent) { session_.window.SetProgress("barParse", percent); }

// ---- the sections ----

void DiagramFile::ReadHeader(Reading& in) {
  // The version comes first because it decides the rest: ReadSettings takes fewer values for 1.1,
  // and LoadDiagramFile stops before the boxes. Version 1.1 goes on after a message, while an
  // unknown one ends the load.
  in.version = in.Text();
  if (in.version == kOlderVersion) {
    platform_.MsgBox("The Trellith you tried to open was saved with an older version (" +
                         in.version +
                         ") of this program. Due to changes in the file format, only the parsed "
                         "STEP file will be loaded, but not any diagram saved in the file.",
                     kTrellith, MsgIcon::Information);
  } else if (in.version != kDiagramFileVersion && in.version != kLargeTableVersion) {
    throw UnsupportedVersion{in.version};
  }
  HeaderFields& h = session_.header;
  h = HeaderFields{};
  // The fields must stand in the same order as in WriteHeader. Two swapped in one of the lists
  // would trade their values without any error.
  for (std::string* field :
       {&h.CurrentFileName, &h.FileDescription, &h.ImplementationLevel, &h.HeaderFileName,
        &h.TimeStamp, &h.Author, &h.Organization, &h.PreprocessorVersion, &h.OriginatingSystem,
        &h.Authorization, &h.FileSchema})
    *field = in.Text();
}

void DiagramFile::WriteHeader(Writing& out) {
  // A table above the limit gets a version text of its own. ReadHeader accepts both and the
  // sections are then read alike.
  out.Line(session_.table.InstanceCount > kLargestTableOfVersion12 ? kLargeTableVersion
                                                                   : kDiagramFileVersion);
  const HeaderFields& h = session_.header;
  for (const std::string* field :
       {&h.CurrentFileName, &h.FileDescription, &h.ImplementationLevel, &h.HeaderFileName,
        &h.TimeStamp, &h.Author, &h.Organization, &h.PreprocessorVersion, &h.OriginatingSystem,
        &h.Authorization, &h.FileSchema})
    out.Text(*field);
}

void DiagramFile::ReadSettings(Reading& in) {
  UserSettings& s = settings_;
  s.StraightConnections = in.Truth();
  s.SnapToGrid = in.Truth();
  ShowSettingSwitches(s, session_.window);
  s.ColorBack = in.Int32();
  s.ColorFore = in.Int32();
  s.ColorActive = in.Int32();
  // Gives progress and Cancel a turn, as the other readers do at the start of each record.
  in.afterRecord();
  for (FontSpec* f : {&s.FontEntity, &s.FontLabel}) {
    f->Bold = in.Truth();
    f->Italic = in.Truth();
    f->Name = in.Text();
    // A size no font can have is left at the default, as the stored settings do.
    const double size = in.Number();
    // The line has been read whether or not its value is kept, so the lines after it stay in step.
    if (size > 0 && size <= kMaxFontSize) f->Size = size;
    f->Strikethrough = in.Truth();
    f->Underline = in.Truth();
  }
  // Values the graphic-settings window cannot give (a line thickness of 5,000 pixels) take the
  // default, as impossible font sizes do.
  using A = AdvancedSettings;
  const GraphicSettings defaults;
  GraphicSettings g;
  g.PointerSize = in.Setting(A::sldFootSize, defaults.PointerSize);
  g.PointerDistance = in.Setting(A::sldDistance, defaults.PointerDistance);
  g.LineThickness = in.Setting(A::sldDicke, defaults.LineThickness);
  g.HollowPointer = in.Truth();
  g.GridWidth = in.Setting(A::sldGrid, defaults.GridWidth);
  // Version 1.1 files end their settings at the grid width. Reading on would swallow the line that
  // opens the entities and shift everything after it, so both values keep their defaults.
  if (in.version != kOlderVersion) {
    g.CornerRadius = in.Setting(A::sldRadius, defaults.CornerRadius);
    g.OptionalDotted = in.Truth();
  }
  // Assigned only when every value is read: a failure halfway leaves no mix of old and new
  // graphics.
  diagram_.Graphics = g;
}

// Files are never written as 1.1, so the corner radius and the dotted flag go out without the
// version test that ReadSettings needs.
void DiagramFile::WriteSettings(Writing& out) {
  const UserSettings& s = settings_;
  out.Truth(s.StraightConnections);
  out.Truth(s.SnapToGrid);
  out.Number(s.ColorBack);
  out.Number(s.ColorFore);
  out.Number(s.ColorActive);
  for (const FontSpec* f : {&s.FontEntity, &s.FontLabel}) {
    out.Truth(f->Bold);
    out.Truth(f->Italic);
    out.Text(f->Name);
    out.Line(SizeText(f->Size));
    out.Truth(f->Strikethrough);
    out.Truth(f->Underline);
  }
  const GraphicSettings& g = diagram_.Graphics;
  out.Count(g.PointerSize);
  out.Count(g.PointerDistance);
  out.Count(g.LineThickness);
  out.Truth(g.HollowPointer);
  out.Count(g.GridWidth);
  out.Count(g.CornerRadius);
  out.Truth(g.OptionalDotted);
}

void DiagramFile::ReadInstances(Reading& in) {
  InstanceTable& table = session_.table;
  WindowState& w = session_.window;
  const std::int32_t count = in.Count();
  // An instance record has at least seven lines.
  const std::size_t room = in.Backed(count, 7);
  table.Reset(static_cast<std::int32_t>(room));
  in.textBoxes.reserve(room + 1);
  const std::string& name = session_.header.CurrentFileName;
  // Names of 20 characters or more are cut to fit: one of 26 shows its first ten, seven dots and
  // its last ten.
  w.SetText(
      "lblDateiname",
      (name.size() < 20 ? name : name.substr(0, 10) + "......." + name.substr(name.size() - 10)) +
          " (" + std::to_string(count) + " entities)");
  ListState& list = w.lists["cmbEntityWahl"];
  list.items.reserve(room);
  std::string item;
  for (std::int32_t i = 1; i <= count; ++i) {
    in.afterRecord();
    clsEntity& e = table.Append();
    // Both views are used up before the following call of Next, so nothing here relies on a line
    // outliving the next read.
    const std::string_view nr = in.lines.Next();
    e.EntityNr(nr);
    // The list shows number and name joined: 12 and POINT give 12=POINT. The string is reused for
    // each record, and push_back copies it.
    item.assign(nr).append("=");
    const std::string_view entityName = in.lines.Next();
    e.EntityName(entityName);
    list.items.push_back(item.append(entityName));
    // The boxes come later in the file, so the index is only kept here and ReadBoxes checks it. In
    // a 1.1 file that section is not read and the kept indexes are dropped.
    in.textBoxes.push_back(in.Int16());
    // List lengths are not bounded by 16 bits: a record may hold more values (a picture's
    // pixels), and what was written must read back.
    for (std::int32_t j = in.Count(); j > 0; --j) e.AddRelated(in.lines.Next());
    // The limit is the count for the whole file, not the records read so far, because an instance
    // may refer to one further on.
    for (std::int32_t j = in.Count(); j > 0; --j) e.AddRelatedIndex(in.Index(count));
    // Here text and index alternate under one count, while the related texts and their indexes
    // above are two lists with a count each.
    for (std::int32_t j = in.Count(); j > 0; --j) {
      e.AddRelating(in.lines.Next());
      e.AddRelatingIndex(in.Index(count));
    }
    for (std::int32_t j = in.Count(); j > 0; --j) e.AddAttributes(in.lines.Next());
  }
  // Set once all records are in. ReadBoxes takes it as the upper limit for the instances that
  // boxes may name.
  table.InstanceCount = count;
}

void DiagramFile::WriteInstances(Writing& out) {
  const InstanceTable& table = session_.table;
  const InstanceStore& store = table.Store();
  const std::int32_t count = table.InstanceCount;
  out.Count(count);
  for (std::int32_t i = 1; i <= count; ++i) {
    const clsEntity& e = table[i];
    out.Text(table.NrOf(i));
    out.Text(e.EntityName());
    out.Number(e.TextBoxIndex());
    // The references as they lie in the table's storage, without a copy of each.
    const ListRange related = table.RelatedOf(i);
    out.Number(static_cast<std::int32_t>(related.count));
    // This loop counts from 0, as an offset into the shared storage, whereas the accessors used
    // below count from 1.
    for (std::uint32_t j = 0; j < related.count; ++j)
      out.Text(store.Text(store.related[related.begin + j]));
    out.Number(e.CountRelatedIndex());
    for (std::int32_t j = 1; j <= e.CountRelatedIndex(); ++j) out.Number(e.RelatedIndex(j));
    out.Number(e.CountRelating());
    for (std::int32_t j = 1; j <= e.CountRelating(); ++j) {
      out.Text(e.Relating(j));
      out.Number(e.RelatingIndex(j));
    }
    out.Number(e.CountAttributes());
    for (std::int32_t j = 1; j <= e.CountAttributes(); ++j) out.Text(e.Attributes(j));
    out.afterRecord(i);
  }
}

void DiagramFile::ReadBoxes(Reading& in) {
  const std::int32_t instances = session_.table.InstanceCount;
  const std::int32_t count = in.Int16();
  // Int16 lets negative numbers through, unlike Count, so the sign is tested here. The same holds
  // for labels and links.
  if (count < 0) throw LineSource::ReadFailure{};
  for (std::int32_t i = 1; i <= count; ++i) {
    in.afterRecord();
    DiagramBox& b = in.boxes.emplace_back();
    b.BoxInstance = in.Int32();
    // Checked before the box is used for anything, since other code takes BoxInstance as an index
    // into the instance table.
    if (b.BoxInstance < 1 || b.BoxInstance > instances) throw LineSource::ReadFailure{};
    b.BoxIsAttribute = in.Truth();
    b.BoxAttribute = in.Int32();
    b.BoxForeColor = in.Int32();
    b.BoxBold = in.Truth();
    b.Text = in.Text();
    b.Left = in.Twips();
    b.Top = in.Twips();
    b.Width = in.Twips();
    b.Height = in.Twips();
  }
  // Every instance's box index names an instance box of that instance, or none.
  for (std::int32_t i = 1; i <= instances; ++i) {
    // This waits until all boxes are read, as an index may name any of them. With three boxes, 0
    // and 3 are in range and 4 fails. ReadInstances added one entry per instance after the unused
    // first, so the lookup stays in range.
    const std::int32_t t = in.textBoxes[static_cast<std::size_t>(i)];
    if (t < 0 || t > count) throw LineSource::ReadFailure{};
    if (t > 0 && in.boxes[static_cast<std::size_t>(t)].BoxIsAttribute)
      throw LineSource::ReadFailure{};
    session_.table[i].TextBoxIndex(t);
  }
}

void DiagramFile::WriteBoxes(Writing& out) {
  const Diagram& d = diagram_;
  const std::int64_t instances = session_.table.InstanceCount;
  const std::int32_t count = d.BoxCount();
  out.Count(count);
  for (std::int32_t i = 1; i <= count; ++i) {
    const DiagramBox& b = d.Box(i);
    out.Number(b.BoxInstance);
    out.Truth(b.BoxIsAttribute);
    out.Number(b.BoxAttribute);
    out.Number(b.BoxForeColor);
    out.Truth(b.BoxBold);
    out.Text(b.Text);
    for (const std::int32_t v : {b.Left, b.Top, b.Width, b.Height}) out.Number(v);
    // Boxes carry on the count after the instances: with 1,000 instances and 20 boxes, the fifth
    // box is unit 1,005 of 1,020.
    out.afterRecord(instances + i);
  }
}

// Labels refer to no other record, so apart from the count only the form of each value is tested,
// and positions are clamped by Twips.
void DiagramFile::ReadLabels(Reading& in) {
  const std::int32_t count = in.Int16();
  if (count < 0) throw LineSource::ReadFailure{};
  for (std::int32_t i = 1; i <= count; ++i) {
    in.afterRecord();
    DiagramLabel& l = in.labels.emplace_back();
    l.LabelForeColor = in.Int32();
    l.LabelBold = in.Truth();
    l.Text = in.Text();
    l.Left = in.Twips();
    l.Top = in.Twips();
    l.Width = in.Twips();
    l.Height = in.Twips();
  }
}

// Labels and links are not among the units WriteDiagramFile counts, so their writers do not call
// afterRecord. Cancel is last looked at while boxes are written.
void DiagramFile::WriteLabels(Writing& out) {
  const Diagram& d = diagram_;
  const std::int32_t count = d.LabelCount();
  out.Count(count);
  for (std::int32_t i = 1; i <= count; ++i) {
    const DiagramLabel& l = d.Label(i);
    out.Number(l.LabelForeColor);
    out.Truth(l.LabelBold);
    out.Text(l.Text);
    for (const std::int32_t v : {l.Left, l.Top, l.Width, l.Height}) out.Number(v);
  }
}

void DiagramFile::ReadLinks(Reading& in) {
  // Boxes and labels must already be read, as links are checked against their number. Entry 0 of
  // each table is unused, hence the 1 taken off.
  const std::int32_t boxes = static_cast<std::int32_t>(in.boxes.size()) - 1;
  const std::int32_t labels = static_cast<std::int32_t>(in.labels.size()) - 1;
  const std::int32_t count = in.Int16();
  if (count < 0) throw LineSource::ReadFailure{};
  for (std::int32_t i = 1; i <= count; ++i) {
    in.afterRecord();
    LinkRecord& k = in.links.emplace_back();
    k.FromBox = in.Int16();
    k.ToBox = in.Int16();
    k.Shape = static_cast<std::int16_t>(in.Int16());
    k.LabelIndex = in.Int16();
    k.Style = static_cast<float>(in.Number());
    // Both ends must name a real box, but the label may be 0, the unused entry. The record is in
    // the list before this test; that does no harm, since a failure drops the whole Reading.
    if (k.FromBox < 1 || k.FromBox > boxes || k.ToBox < 1 || k.ToBox > boxes || k.LabelIndex < 0 ||
        k.LabelIndex > labels || k.Shape < 0 || k.Shape > 2)
      throw LineSource::ReadFailure{};
  }
}

void DiagramFile::WriteLinks(Writing& out) {
  const Diagram& d = diagram_;
  const std::int32_t count = d.LinkCount();
  out.Count(count);
  for (std::int32_t i = 1; i <= count; ++i) {
    const LinkRecord& k = d.Link(i);
    // The values in a braced list must share one type, so the 16-bit shape is widened to match the
    // others.
    for (const std::int32_t v : {k.FromBox, k.ToBox, std::int32_t{k.Shape}, k.LabelIndex})
      out.Number(v);
    out.Number(static_cast<double>(k.Style));
  }
}

// ---- writing ----

void DiagramFile::WriteSections(Writing& out) {
  out.Line(kSignature);
  for (const Section& section : kSections) {
    // The settings have no line of their own and follow the header directly, and the end mark has
    // no writer. Each part of an entry is therefore tested by itself.
    if (section.line) out.Line(section.line);
    if (section.write) (this->*section.write)(out);
  }
}

std::string DiagramFile::DiagramFileText() {
  std::string text;
  // The writers call afterRecord without a test, and an empty std::function would throw, so a
  // function that does nothing stands in. This text is built without progress or Cancel.
  Writing out{text, [](std::int64_t) {}};
  WriteSections(out);
  return text;
}

bool DiagramFile::WriteDiagramFile(const std::string& path) {
  LongOperation& op = session_.op;
  // Returns false after the message, so each failure below can leave with a single return.
  auto refuse = [&](const std::string& cause) {
    platform_.MsgBox(std::string(kOutputError) + "\n\n" + path + ": " + cause, kTrellith,
                     MsgIcon::Critical);
    return false;
  };
  // The diagram file would take the place of the user's Part 21 file.
  if (SameFile(path, op.ChosenFile) || SameFile(path, op.StepFile))
    return refuse("this is the STEP file that was read");
  ReplacingFile file;
  if (!file.Open(path)) return refuse(file.Cause());

  // The sum is taken in 64 bits, and at least 1 keeps the divisor of the percentage from being
  // zero.
  const std::int64_t units =
      std::max<std::int64_t>(1, std::int64_t{session_.table.InstanceCount} + diagram_.BoxCount());
  TimeSlice slice(platform_);
  Writing out{file.Buffer(), [&](std::int64_t done) {
                // The buffer is looked at after each record, not only when a time slice is due, so
                // a fast run of records cannot pile up text in between.
                file.FlushIfFull();
                // UnitsDone counts instances only. The numbers passed for boxes lie above
                // InstanceCount and leave it at the last instance.
                if (done <= session_.table.InstanceCount) op.UnitsDone = done;
                if (!slice.Due()) return;
                Progress(static_cast<double>(done) / static_cast<double>(units) * 100);
                // Events are handled first, so that a press of Cancel during this call is seen by
                // the test right after it.
                platform_.DoEvents();
                if (op.AbortRequested) throw Aborted{};
              }};
  try {
    WriteSections(out);
  } catch (const Aborted&) {
    // Cleared here, or the next load or save would abort at its first time slice.
    op.AbortRequested = false;
    file.Discard();
    platform_.MsgBox(kSaveAborted, kTrellith, MsgIcon::Critical);
    return false;
  }
  // Reached only when every section has been written; a cancelled save has already left through
  // Discard.
  if (!file.Commit()) return refuse(file.Cause());
  return true;
}

bool DiagramFile::SaveDiagramFile() {
  FileDialogOptions options;
  options.title = "Save Trellith";
  options.filter = kDiagramFileFilter;
  options.initialDir = session_.DialogFolder();
  options.fileName = DefaultDiagramFileName(session_.header.CurrentFileName);
  options.overwritePrompt = true;
  const std::string path = platform_.ShowSave(options);
  if (path.empty()) return false;

  WindowState& w = session_.window;
  w.pointer = Pointer::Hourglass;
  for (const char* key : kToolbarDuringSave) w.EnableButton(key, false);
  w.EnableButton("Cancel");
  Progress(0);
  session_.op.UnitsDone = 1;
  session_.op.OperationStart = platform_.TickCount();
  session_.op.OperationMode = "Save";
  // The result is kept and not acted on yet, so that pointer, buttons and mode are put back after
  // a failure too.
  const bool saved = WriteDiagramFile(path);
  w.pointer = Pointer::Normal;
  w.EnableButton("Cancel", false);
  for (const char* key : kToolbarDuringSave) w.EnableButton(key, true);
  // The loop above enabled every button in the list, but with nothing placed there is nothing to
  // remove.
  if (diagram_.BoxCount() + diagram_.LabelCount() == 0) w.EnableButton("RemoveEntity", false);
  session_.op.OperationMode.clear();
  Progress(0);
  if (!saved) return false;
  // Folder and recent files are updated only for a save that worked.
  session_.RememberFolderOf(path);
  session_.hooks->LetzteDateienMenü(path);
  platform_.MsgBox("Trellith successfully saved", kTrellith, MsgIcon::Information);
  return true;
}

// ---- reading ----

void DiagramFile::NothingLoaded() {
  // The common end of every load that fails after the old data was dropped. It empties table,
  // diagram and list and enables just what is needed to open another file; the buttons for saving,
  // printing and clearing stay disabled from the start of the load.
  WindowState& w = session_.window;
  session_.op.OperationMode.clear();
  session_.table.Reset(0);
  session_.tableComplete = false;
  diagram_.ResetTables();
  w.lists["cmbEntityWahl"] = ListState{};
  w.EnableButton("Cancel", false);
  w.EnableButton("OpenStep");
  w.EnableButton("OpenDiagram");
  w.Enable("mnuFile", true);
  w.Enable("mnuSaveParsed", false);
  w.Enable("mnuDrucken", false);
  w.pointer = Pointer::Normal;
  w.panels["Status"] = "No STEP File loaded.";
  w.SetText("lblDateiname", "");
  Progress(0);
}

// Asks for a file when the path is empty. Failures up to the signature test return with the
// previous table and diagram still in place; later ones go through NothingLoaded.
bool DiagramFile::LoadDiagramFile(std::string path) {
  if (path.empty()) {
    FileDialogOptions options;
    options.title = "Open an Trellith";
    options.filter = kDiagramFileFilter;
    options.initialDir = session_.DialogFolder();
    path = platform_.ShowOpen(options);
  }
  // A cancelled dialog gives an empty path and ends here too, without a message.
  if (path.empty() || !EndsWithAnyCase(path, ".trl")) return false;
  session_.RememberFolderOf(path);

  WindowState& w = session_.window;
  w.caption = kTrellith;
  if (!platform_.GetFileFacts(path).exists) {
    platform_.MsgBox("That file does not exist.", kTrellith, MsgIcon::Critical);
    return false;
  }
  Reading in;
  std::string head;
  // Thirty bytes are enough for the test below: the signature has nine characters and its line end
  // follows directly.
  if (!in.lines.Open(path) || !ReadFirstBytes(path, 30, head)) {
    platform_.MsgBox(
        "Error accessing the input file. Please make sure that you have read access to the file.",
        kTrellith, MsgIcon::Critical);
    return false;
  }
  // The first characters must hold a line end: anything else is no diagram file.
  if (head.find('\n') == std::string::npos) {
    platform_.MsgBox(
        "This file either is either not a vaild Trellith or it is in Unix format. In the latter "
        "case, please convert it to Dos format first (e.g. open it and save it again using "
        "WordPad).",
        kTrellith, MsgIcon::Exclamation);
    return false;
  }
  bool signature = false;
  // A first line that cannot be read leaves signature false and gets the same message as a wrong
  // one.
  try {
    signature = in.lines.Next() == kSignature;
  } catch (const LineSource::ReadFailure&) {
  }
  if (!signature) {
    platform_.MsgBox("This file doesn't seem to be a valid Trellith.", kTrellith,
                     MsgIcon::Exclamation);
    return false;
  }

  // From here on the previous table and diagram are gone.
  Progress(0);
  LongOperation& op = session_.op;
  op.FileLength = in.lines.Size();
  op.BytesRead = 0;
  op.OperationStart = platform_.TickCount();
  op.OperationMode = "Datei";
  w.pointer = Pointer::Hourglass;
  session_.table.Reset(0);
  session_.tableComplete = false;
  if (diagram_.BoxCount() > 0 || diagram_.LabelCount() >= 1) diagram_.ClearDiagram();
  diagram_.ResetTables();
  for (const char* key :
       {"OpenStep", "OpenDiagram", "SaveDiagram", "ClearDiagram", "PrintDiagram", "RemoveEntity",
        "Snapshot", "Liste", "Suchen", "ParseFile", "FileInfo", "Label"})
    w.EnableButton(key, false);
  w.EnableButton("Cancel");
  // Runs before any section is read, so that the values ReadSettings takes from the file come last
  // and stand.
  session_.hooks->LoadDefaults();
  w.Enable("mnuFile", false);
  w.Enable("mnuFileInfo", false);
  w.lists["cmbEntityWahl"] = ListState{};
  w.Enable("cmbEntityWahl", false);
  w.Enable("picDiagram", false);

  TimeSlice slice(platform_);
  in.afterRecord = [&] {
    // The byte count is kept current for each record, while the window and the Cancel test wait
    // for a time slice.
    op.BytesRead = in.lines.BytesRead();
    if (!slice.Due()) return;
    Progress(100.0 * static_cast<double>(op.BytesRead) /
             static_cast<double>(std::max<std::int64_t>(1, op.FileLength)));
    platform_.DoEvents();
    if (op.AbortRequested) throw Aborted{};
  };
  const char* section = "Header";
  // Tidies up before showing the message, so the window behind the box no longer shows a load in
  // progress.
  auto fail = [&](const std::string& message, MsgIcon icon) {
    NothingLoaded();
    platform_.MsgBox(message, kTrellith, icon);
    return false;
  };
  try {
    for (const Section& s : kSections) {
      // The version is known once the header entry has run, and no entry before the boxes sets
      // this flag. A 1.1 file thus yields header, settings and instances, and the tables handed
      // over below hold only their unused first entry.
      if (s.sinceVersion12 && in.version == kOlderVersion) break;
      // Set before anything of the section is read, so that a failure on its opening line is
      // reported under its name as well.
      section = s.name;
      if (s.line) in.lines.Next();
      if (s.read) (this->*s.read)(in);
    }
    // The diagram gets its tables only here, after every check has passed. The call is inside the
    // try block so that running out of memory in it is cleaned up as well.
    diagram_.RestoreTables(std::move(in.boxes), std::move(in.labels), std::move(in.links));
  } catch (const LineSource::ReadFailure&) {
    return fail(std::string("Error reading file in section '") + section + "'", MsgIcon::Critical);
  } catch (const UnsupportedVersion& unsupported) {
    // The versions are compared as text, character by character and not as numbers, so the text of
    // a future version has to sort after this one to get the second message.
    return fail(unsupported.version < kDiagramFileVersion
                    ? "The Trellith you tried to open was saved with an old version (" +
                          unsupported.version +
                          ") of this program which is no longer supported. Please load the "
                          "corresponding STEP file and start over."
                    : std::string("The Trellith you tried to open was created with a newer "
                                  "version of this program than the one you are using. Please "
                                  "update to the latest version available from the Quorvel "
                                  "Tools homepage."),
                MsgIcon::Exclamation);
  } catch (const Aborted&) {
    op.AbortRequested = false;
    return fail(kLoadAborted, MsgIcon::Critical);
  } catch (...) {
    // Out of memory: no half-read table stays behind; the caller says why.
    NothingLoaded();
    throw;
  }

  // Completion: the diagram drawn, the list filled, the first item active.
  session_.tableComplete = true;
  Diagram& d = diagram_;
  d.ListMode = "Alles";
  // The first box becomes the active item. A diagram with labels only activates the first label
  // instead, and with neither the remove button stays disabled.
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
  w.EnableButton("Cancel", false);
  for (const char* key : {"OpenStep", "FileInfo", "OpenDiagram", "SaveDiagram", "ClearDiagram",
                          "PrintDiagram", "Snapshot", "Label", "Suchen"})
    w.EnableButton(key);
  for (const char* menu : {"mnuFile", "mnuFileInfo", "mnuSaveParsed", "mnuDrucken"})
    w.Enable(menu, true);
  ListState& list = w.lists["cmbEntityWahl"];
  // An empty list has no first item to select, so it gets -1.
  list.selected = list.items.empty() ? -1 : 0;
  w.Enable("cmbEntityWahl", true);
  w.Enable("picDiagram", true);
  // As with saving, only a file that loaded completely enters the recent files.
  session_.hooks->LetzteDateienMenü(path);
  Progress(0);
  w.caption = std::string(kTrellith) + " - " + session_.header.CurrentFileName;
  w.pointer = Pointer::Normal;
  w.panels["Status"] = "Choose entity to add to Diagram";
  // Shown last, when all controls are usable again and the mode is cleared. Boxes and labels are
  // counted together: three boxes and two labels make 5 placed items.
  platform_.MsgBox("Trellith for " + session_.header.CurrentFileName + " with " +
                       std::to_string(session_.table.InstanceCount) + " entities and " +
                       std::to_string(d.BoxCount() + d.LabelCount()) +
                       " placed items successfully loaded.",
                   kTrellith, MsgIcon::Information);
  return true;
}

}  // namespace quorvel
