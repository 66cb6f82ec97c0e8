// The label file: one header line that names the separator, then one label record per line
// (source item, target item, rank, label, is-mandatory). Reading it, writing it in sorted order,
// and the conversions of its rank and truth fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

// One entry of the label database: which attribute of a source entity refers to a target entity
// (or holds the attribute value with that number), and how the link is labelled and drawn.
struct LabelRecord {
  std::string SourceItem;
  std::string TargetItem;  // an entity name, or "attribute"
  std::string Rank;        // decimal text of a 16-bit number
  std::string LabelText;
  bool IsMandatory = true;
  bool operator==(const LabelRecord&) const = default;
};

inline constexpr const char* kLabelFileName = "label_database.csv";
inline constexpr const char* kLabelFileHeader = "source_item;target_item;rank;label;is_mandatory";
// The table holds at most this many records: its count is a 16-bit value.
inline constexpr std::size_t kMaxLabelRecords = 32767;

enum class LabelFileStatus {
  Complete,     // every line was read
  NoSeparator,  // the header line holds neither ";" nor ","
  Failed,       // missing or unreadable file, no header, or a line that could not be read
};

struct LabelFileContents {
  LabelFileStatus status = LabelFileStatus::Failed;
  // The records read before the end of the file or the failing line.
  std::vector<LabelRecord> records;
  // The number of record lines begun, the failing one included.
  std::int32_t linesBegun = 0;
  // Whether anything was there to lose: the file exists and holds more than blank lines, or it
  // exists and could not be read.
  bool hadContent = false;
  // Why the reading stopped early, for a status of Failed: the system's reason the file could
  // not be read, or the number of the line (counted from 1, the header included) that could not
  // be read and what it holds.
  std::string problem;
};

// Reads a label file. Lines end at CR, CR LF or LF (a file edited elsewhere keeps its lines);
// blank lines (an editor's empty last line) are passed over.
LabelFileContents ReadLabelRecords(const std::string& path);
// The same for the bytes of a label file.
LabelFileContents ReadLabelText(const std::string& bytes);

// A rank as the file stores it: a number (blanks around it, "." or "," before a fraction)
// rounded to the nearest whole number, halves to the even one, within 16 bits.
std::optional<std::int16_t> RankValue(const std::string& text);

// Whether a typed text may become a label: at least two characters (UTF-8 sequences count as
// one character each).
bool LongEnoughForLabel(const std::string& text);

// A typed label as the file can hold it: a ";" would end the field, so it becomes ",", and a
// line break would end the record, so it becomes a blank.
std::string StorableLabelText(std::string text);

// The records sorted by source item, target item and rank, each compared as case-sensitive
// text (so a rank "10" comes before "2"); records with equal keys keep their order.
std::vector<LabelRecord> SortedForFile(std::vector<LabelRecord> records);

// The file's text: the header, then one line per record joined by ";", lines ended by CR LF.
// A ";" inside a field (read from a file separated by commas) is written as ",".
std::string LabelFileText(const std::vector<LabelRecord>& records);

}  // namespace quorvel
