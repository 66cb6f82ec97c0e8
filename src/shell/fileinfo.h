// The file information window frmFileInfo as texts: every label with the header field it shows
// (and its tooltip, so that long values can be read in full), the schema split into its name
// and its object identifier. Read once when the window loads.
#pragma once

#include <string>
#include <vector>

#include "model/statistics.h"
#include "part21/headerfields.h"

namespace quorvel {

struct FileInfoLabel {
  std::string name;     // control name, e.g. "lblAuthor"
  std::string frame;    // " Current File ", " FILE_DESCRIPTION ", " FILE_NAME ", " FILE_SCHEMA "
  std::string caption;  // the caption before it, empty where the frame names it
  std::string text;
  bool tooltip = false;  // the text is its tooltip too
};

// The labels in the window's order; with decoded the header's strings show their escapes
// decoded (the name of the current file is the file system's, not the file's text).
std::vector<FileInfoLabel> FileInfoLabels(const HeaderFields& header, bool decoded = false);

// The schema before its first "{" and from there to the end; "{-}" without an identifier.
struct SchemaParts {
  std::string schema;
  std::string oid;
};
SchemaParts SplitSchema(const std::string& fileSchema);

// The "Statistics" tab: its figures (caption and value), its table of entity types (with the
// roots of each type beside its instances) and the lists below it.
std::vector<std::pair<std::string, std::string>> StatisticsFigures(const FileStatistics& stats);
struct StatisticsTypeRow {
  std::string name;
  std::int64_t instances = 0, roots = 0;
  bool complex = false;
};
std::vector<StatisticsTypeRow> StatisticsTypeRows(const FileStatistics& stats);
// Dangling references, duplicate names and the largest records, a line each.
std::string StatisticsLists(const FileStatistics& stats);
// What the tab says while no parsed table is there.
inline constexpr const char* kStatisticsNeedParse = "Parse the file to see its statistics.";

}  // namespace quorvel
