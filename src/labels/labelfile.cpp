#include "labels/labelfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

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

 private:
  const std::string& text_;
  std::size_t pos_ = 0;
};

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
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {};
  return ReadLabelText(bytes);
}

LabelFileContents ReadLabelText(const std::string& bytes) {
  LabelFileContents out;
  out.hadContent = !bytes.empty();

  Lines lines(bytes);
  std::string line;
  if (!lines.Next(line)) return out;
  const char separator = line.find(';') != std::string::npos   ? ';'
                         : line.find(',') != std::string::npos ? ','
                                                               : '\0';
  if (separator == '\0') {
    out.status = LabelFileStatus::NoSeparator;
    return out;
  }
  while (lines.Next(line)) {
    ++out.linesBegun;
    if (out.records.size() == kMaxLabelRecords) return out;
    std::optional<LabelRecord> record = RecordFromLine(line, separator);
    if (!record) return out;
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

bool ReplaceFileContents(const std::string& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(path, ec)) {
    // A write-protected file stays as it is, even where its folder would let it be replaced.
    std::FILE* probe = std::fopen(path.c_str(), "ab");
    if (!probe) return false;
    std::fclose(probe);
  }
  const std::string temporary = path + ".part";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
    fs::rename(temporary, path, ec);
    ok = !ec;
  }
  if (!ok) fs::remove(temporary, ec);
  return ok;
}

}  // namespace quorvel
