#include "labels/labelfile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <tuple>

#include "platform/failurecause.h"
#include "platform/textlength.h"
#include "shell/settingstext.h"

namespace quorvel {

namespace {

// Walks the lines of a text; the line end after the last line does not begin another one.
class Lines {
 public:
  explicit Lines(const std::string& text) : text_(text) {}
  bool Next(std::string& line) {
    if (pos_ >= text_.size()) return false;
    ++number_;
    const std::size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string::npos) {
      line.assign(text_, pos_);
      pos_ = text_.size();
      return true;
    }
    line.assign(text_, pos_, end - pos_);
    pos_ = end + 1;
    if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    return true;
  }
  // The number of the line Next gave last, counted from 1.
  std::int32_t Number() const { return number_; }

 private:
  const std::string& text_;
  std::size_t pos_ = 0;
  std::int32_t number_ = 0;
};

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// "line 7 could not be read: <its text>", the text cut short when long.
std::string LineProblem(std::int32_t number, const std::string& line, const char* why) {
  constexpr std::size_t kShown = 80;
  return "line " + std::to_string(number) + " " + why + ": " +
         (line.size() > kShown ? line.substr(0, kShown) + "..." : line);
}

// The first four fields end at the separator, the last one is the rest of the line.
std::optional<LabelRecord> RecordFromLine(const std::string& line, char separator) {
  std::string fields[4];
  std::size_t pos = 0;
  for (std::string& field : fields) {
    const std::size_t end = line.find(separator, pos);
    if (end == std::string::npos) return std::nullopt;
    field = line.substr(pos, end - pos);
    pos = end + 1;
  }
  const std::optional<std::int16_t> rank = RankValue(fields[2]);
  const std::optional<bool> mandatory = ParseBool(line.substr(pos));
  if (!rank || !mandatory) return std::nullopt;
  return LabelRecord{std::move(fields[0]), std::move(fields[1]), std::to_string(*rank),
                     std::move(fields[3]), *mandatory};
}

}  // namespace

LabelFileContents ReadLabelRecords(const std::string& path) {
  LabelFileContents failed;
  std::error_code ec;
  // A file that is there but cannot be read (a folder, no read permission) may still hold
  // what the user would lose if it were written over.
  failed.hadContent = std::filesystem::exists(path, ec);
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) {
    failed.problem = ErrorCause(errno);
    return failed;
  }
  std::string bytes;
  char block[1 << 16];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) bytes.append(block, n);
  const bool readError = std::ferror(in) != 0;
  const int error = errno;
  std::fclose(in);
  if (readError) {
    failed.problem = ErrorCause(error);
    return failed;
  }
  return ReadLabelText(bytes);
}

LabelFileContents ReadLabelText(const std::string& bytes) {
  LabelFileContents out;
  out.hadContent = bytes.find_first_not_of(" \t\r\n") != std::string::npos;

  Lines lines(bytes);
  std::string line;
  bool header = false;
  while (!header && lines.Next(line)) header = !IsBlank(line);
  if (!header) {
    out.problem = "the file is empty";
    return out;
  }
  const char separator = line.find(';') != std::string::npos   ? ';'
                         : line.find(',') != std::string::npos ? ','
                                                               : '\0';
  if (separator == '\0') {
    out.status = LabelFileStatus::NoSeparator;
    return out;
  }
  while (lines.Next(line)) {
    if (IsBlank(line)) continue;
    ++out.linesBegun;
    if (out.records.size() == kMaxLabelRecords) {
      out.problem = LineProblem(lines.Number(), line, "is beyond the table's 32767 labels");
      return out;
    }
    std::optional<LabelRecord> record = RecordFromLine(line, separator);
    if (!record) {
      out.problem = LineProblem(lines.Number(), line, "could not be read");
      return out;
    }
    out.records.push_back(std::move(*record));
  }
  out.status = LabelFileStatus::Complete;
  return out;
}

std::optional<std::int16_t> RankValue(const std::string& text) {
  const std::optional<double> number = ParseNumber(text);
  if (!number) return std::nullopt;
  const double whole = std::nearbyint(*number);
  if (whole < -32768 || whole > 32767) return std::nullopt;
  return static_cast<std::int16_t>(whole);
}

bool LongEnoughForLabel(const std::string& text) { return CountCharacters(text, 2) >= 2; }

std::string StorableLabelText(std::string text) {
  for (char& c : text) {
    if (c == ';') c = ',';
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

std::vector<LabelRecord> SortedForFile(std::vector<LabelRecord> records) {
  std::stable_sort(records.begin(), records.end(), [](const LabelRecord& a, const LabelRecord& b) {
    return std::tie(a.SourceItem, a.TargetItem, a.Rank) <
           std::tie(b.SourceItem, b.TargetItem, b.Rank);
  });
  return records;
}

std::string LabelFileText(const std::vector<LabelRecord>& records) {
  std::string text = std::string(kLabelFileHeader) + "\r\n";
  // Fields read from a file separated by commas may hold a ";", which would split them here.
  for (const LabelRecord& r : records) {
    for (const std::string* field : {&r.SourceItem, &r.TargetItem, &r.Rank, &r.LabelText})
      text.append(StorableLabelText(*field)).append(1, ';');
    text.append(BoolText(r.IsMandatory)).append("\r\n");
  }
  return text;
}

}  // namespace quorvel
