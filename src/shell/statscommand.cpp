/*
 * Loads a Part 21 file, computes its statistics and writes them as text or JSON. StatsCommand
 * controls the run; the two report functions build the complete output as one string before
 * anything reaches the stream. Names from the file pass through Shown for the terminal or
 * JsonString for JSON, so control characters in them can't break the layout.
 */
#include "shell/statscommand.h"

#include <cstdio>
#include <string_view>

#include "model/stepparser.h"
#include "part21/stepsession.h"
#include "platform/textlength.h"
#include "shell/commandline.h"

namespace quorvel {

namespace {

bool ValidUtf8(std::string_view text) {
  for (std::size_t k = 0; k < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, k);
    // A length of 0 means no valid sequence starts here. Returning at once also matters for the
    // loop, which would otherwise stay at the same place.
    if (length == 0) return false;
    k += length;
  }
  return true;
}

std::string Hex2(unsigned value, const char* prefix) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%s%02X", prefix, value & 0xFFu);
  return buffer;
}

// Text for a terminal: control characters as \xHH, every other byte as it is.
std::string Shown(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters
    // below; the cast keeps UTF-8 text as it is.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      result += Hex2(byte, "\\x");
    else
      result += c;
  }
  return result;
}

std::string Padded(std::int64_t value, std::size_t width) {
  std::string text = std::to_string(value);
  // Right-aligns the number: 42 in width 10 gets eight blanks. A longer number is kept whole, and
  // the test before the subtraction keeps the unsigned difference from wrapping round.
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

void TypeLines(std::string& out, const std::vector<TypeCount>& types) {
  for (const TypeCount& type : types)
    out += Padded(type.count, 10) + "  " + Shown(type.name) + (type.complex ? "  (complex)" : "") +
           "\n";
}

// Appends the types in the order given; an empty list gives "[]".
void TypesJson(std::string& out, const std::vector<TypeCount>& types) {
  out += '[';
  for (std::size_t k = 0; k < types.size(); ++k) {
    if (k) out += ',';
    out += "{\"name\":" + JsonString(types[k].name) +
           ",\"count\":" + std::to_string(types[k].count) +
           ",\"complex\":" + (types[k].complex ? "true" : "false") + "}";
  }
  out += ']';
}

}  // namespace

std::string JsonString(std::string_view text) {
  // Decided once for the whole text: a single invalid sequence makes all bytes from 0x80 up count
  // as ISO 8859-1, even those that would form valid UTF-8 by themselves.
  const bool utf8 = ValidUtf8(text);
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      out += Hex2(byte, "\\u00");
    } else if (byte < 0x80 || utf8) {
      out += c;
    } else {
      // ISO 8859-1: the byte is the code point, written in UTF-8.
      out += static_cast<char>(0xC0 | (byte >> 6));
      // For the byte 0xE4 the line above gives 0xC3 and this one 0xA4, together the UTF-8 form of
      // U+00E4.
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  out += '"';
  return out;
}

// Totals come first, then the lists. The sections for dangling references and duplicate names are
// left out when empty, while the other headings appear even with nothing below them.
std::string StatisticsText(const std::string& file, const FileStatistics& stats) {
  std::string out;
  out += "File: " + Shown(file) + "\n";
  out += "Instances: " + std::to_string(stats.instances) + "\n";
  out += "Entity types: " + std::to_string(stats.types.size()) + "\n";
  out += "References: " + std::to_string(stats.references) + "\n";
  out += "Dangling references: " + std::to_string(stats.danglingReferences) + "\n";
  out += "Duplicate instance names: " + std::to_string(stats.duplicates.size()) + "\n";
  out += "Roots (instances nobody refers to): " + std::to_string(stats.roots) + "\n";
  out += "\nInstances by entity type:\n";
  TypeLines(out, stats.types);
  if (!stats.dangling.empty()) {
    out += "\nDangling references (reference, times, held by):\n";
    for (const DanglingReference& d : stats.dangling) {
      out += "  " + Shown(d.name) + "  " + std::to_string(d.occurrences) + "  ";
      // The separator goes before each holder except the first.
      for (std::size_t k = 0; k < d.heldBy.size(); ++k) out += (k ? ", " : "") + Shown(d.heldBy[k]);
      out += "\n";
    }
  }
  if (!stats.duplicates.empty()) {
    out += "\nDuplicate instance names (name, instances):\n";
    for (const DuplicateName& d : stats.duplicates)
      out += "  " + Shown(d.name) + "  " + std::to_string(d.count) + "\n";
  }
  out += "\nRoots by entity type:\n";
  TypeLines(out, stats.rootTypes);
  out += "\nLargest records (characters, instance, entity type):\n";
  for (const LargeRecord& r : stats.largest)
    out += Padded(r.length, 10) + "  " + Shown(r.name) + "  " + Shown(r.entity) + "\n";
  return out;
}

// Unlike the text report, this writes every list even when empty, so a reader finds the same keys
// for each file. The result is one line ending in a line feed.
std::string StatisticsJson(const std::string& file, const FileStatistics& stats) {
  std::string out = "{\"file\":" + JsonString(file);
  out += ",\"instances\":" + std::to_string(stats.instances);
  out += ",\"references\":" + std::to_string(stats.references);
  out += ",\"dangling_reference_count\":" + std::to_string(stats.danglingReferences);
  out += ",\"roots\":" + std::to_string(stats.roots);
  out += ",\"entity_types\":";
  TypesJson(out, stats.types);
  out += ",\"dangling_references\":[";
  for (std::size_t k = 0; k < stats.dangling.size(); ++k) {
    const DanglingReference& d = stats.dangling[k];
    // The std::string is needed because two character pointers can't be joined with +. In the
    // held_by loop JsonString already supplies a string.
    out += std::string(k ? "," : "") + "{\"reference\":" + JsonString(d.name) +
           ",\"occurrences\":" + std::to_string(d.occurrences) + ",\"held_by\":[";
    for (std::size_t j = 0; j < d.heldBy.size(); ++j)
      out += (j ? "," : "") + JsonString(d.heldBy[j]);
    out += "]}";
  }
  out += "],\"duplicate_names\":[";
  for (std::size_t k = 0; k < stats.duplicates.size(); ++k)
    out += std::string(k ? "," : "") + "{\"name\":" + JsonString(stats.duplicates[k].name) +
           ",\"count\":" + std::to_string(stats.duplicates[k].count) + "}";
  out += "],\"root_types\":";
  TypesJson(out, stats.rootTypes);
  out += ",\"largest_records\":[";
  for (std::size_t k = 0; k < stats.largest.size(); ++k) {
    const LargeRecord& r = stats.largest[k];
    out += std::string(k ? "," : "") + "{\"instance\":" + JsonString(r.name) +
           ",\"entity\":" + JsonString(r.entity) + ",\"length\":" + std::to_string(r.length) + "}";
  }
  out += "]}\n";
  return out;
}

int StatsCommand(Platform& platform, const std::string& input, bool json, std::ostream& out) {
  // The session is constructed with a window state, so a plain one is supplied here; it is
  // declared first and so outlives the session.
  WindowState window;
  StepSession session(platform, window);
  const std::string path = AbsolutePath(input, platform.CurrentDirectory());
  // On failure nothing has been written to out.
  if (!LoadAndParseStepFile(session, path)) return 1;
  const FileStatistics stats = ComputeStatistics(session.table);
  // The report names the file as the user typed it, not by the path used for loading.
  out << (json ? StatisticsJson(input, stats) : StatisticsText(input, stats));
  // Buffered output may fail only when it is written out, for example on a full disk, so the flush
  // must come before the stream is tested for the exit status.
  out.flush();
  return out ? 0 : 1;
}

}  // namespace quorvel
