/*
 * Prepares the texts of the file information window from the header fields and from finished
 * statistics. Nothing is counted here: the functions only arrange, convert and join values they
 * are given. The labels come from the header, with the schema split in two; the figures, the type
 * table and the lists come from the same statistics object.
 */
#include "shell/fileinfo.h"

#include <unordered_map>

#include "part21/stringdecode.h"

namespace quorvel {

// The first part keeps the blank before the brace: "ABC { 1 2 }" gives "ABC " and "{ 1 2 }".
SchemaParts SplitSchema(const std::string& fileSchema) {
  const std::size_t brace = fileSchema.find('{');
  if (brace == std::string::npos) return {fileSchema, "{-}"};
  return {fileSchema.substr(0, brace), fileSchema.substr(brace)};
}

std::vector<FileInfoLabel> FileInfoLabels(const HeaderFields& h, bool decoded) {
  const char* description = " FILE_DESCRIPTION ";
  const char* name = " FILE_NAME ";
  const char* schema = " FILE_SCHEMA ";
  const SchemaParts parts = SplitSchema(h.FileSchema);
  std::vector<FileInfoLabel> labels = {
      {"lblCurrent", " Current File ", "", h.CurrentFileName, false},
      {"lblBerschreibung", description, "Description:", h.FileDescription, true},
      {"lblImpLevel", description, "Implementation Level:", h.ImplementationLevel, true},
      {"lblFileName", name, "Name:", h.HeaderFileName, true},
      {"lblTimeStamp", name, "Time Stamp:", h.TimeStamp, true},
      {"lblAuthor", name, "Author:", h.Author, true},
      {"lblOrg", name, "Organisation:", h.Organization, true},
      {"lblProc", name, "Preprocessor Version:", h.PreprocessorVersion, true},
      {"lblSystem", name, "Originating System:", h.OriginatingSystem, true},
      {"lblAuthorisation", name, "Authorisation:", h.Authorization, true},
      {"lblSchema", schema, "", parts.schema, false},
      {"lblOID", schema, "", parts.oid, false},
  };
  // Starts at 1 to leave out the current file's name, which has to stay the first entry for this.
  // The schema is decoded after it was split, so a brace that only appears through decoding does
  // not move the split.
  if (decoded)
    for (std::size_t k = 1; k < labels.size(); ++k)
      labels[k].text = DecodedStringContent(labels[k].text);
  return labels;
}

std::vector<std::pair<std::string, std::string>> StatisticsFigures(const FileStatistics& stats) {
  return {{"Instances:", std::to_string(stats.instances)},
          {"Entity types:", std::to_string(stats.types.size())},
          {"References:", std::to_string(stats.references)},
          {"Dangling references:", std::to_string(stats.danglingReferences)},
          {"Duplicate instance names:", std::to_string(stats.duplicates.size())},
          {"Roots (instances nobody refers to):", std::to_string(stats.roots)}};
}

std::vector<StatisticsTypeRow> StatisticsTypeRows(const FileStatistics& stats) {
  // The keys are views of the names, not copies, so the map must not be used after stats is gone;
  // it ends with this function.
  std::unordered_map<std::string_view, std::int64_t> roots;
  for (const TypeCount& t : stats.rootTypes) roots[t.name] = t.count;
  std::vector<StatisticsTypeRow> rows;
  rows.reserve(stats.types.size());
  for (const TypeCount& t : stats.types) {
    const auto at = roots.find(t.name);
    // A type that has no entry among the root types gets 0 roots. The rows keep the order of
    // stats.types.
    rows.push_back({t.name, t.count, at == roots.end() ? 0 : at->second, t.complex});
  }
  return rows;
}

// A section without entries is left out with its heading, while the part on the largest records is
// written in any case. A reference X met 3 times and held by A and B becomes "  X: 3, A, B".
std::string StatisticsLists(const FileStatistics& stats) {
  std::string out;
  if (!stats.dangling.empty()) {
    out += "Dangling references (reference: times, held by):\n";
    for (const DanglingReference& d : stats.dangling) {
      out += "  " + d.name + ": " + std::to_string(d.occurrences) + ", ";
      for (std::size_t k = 0; k < d.heldBy.size(); ++k) out += (k ? ", " : "") + d.heldBy[k];
      out += "\n";
    }
    out += "\n";
  }
  if (!stats.duplicates.empty()) {
    out += "Duplicate instance names (name: instances):\n";
    for (const DuplicateName& d : stats.duplicates)
      out += "  " + d.name + ": " + std::to_string(d.count) + "\n";
    out += "\n";
  }
  // Without known record lengths a sentence takes the place of the list, so that an empty list is
  // not mistaken for a file without records.
  if (!stats.recordLengths) return out + "Largest records: not known for a diagram file.\n";
  out += "Largest records (characters, instance, entity type):\n";
  for (const LargeRecord& r : stats.largest)
    out += "  " + std::to_string(r.length) + "  " + r.name + "  " + r.entity + "\n";
  return out;
}

}  // namespace quorvel
