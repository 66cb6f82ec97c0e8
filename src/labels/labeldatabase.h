// The label database: the table of label records the main window owns for the whole run, loaded
// from label_database.csv in DiagramDir at start-up and written back, sorted, at shutdown; and
// the lookup that labels every new link from it or asks the user through frmNeuesLabel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "diagram/diagram.h"
#include "labels/labelfile.h"
#include "model/instancetable.h"
#include "platform/platform.h"
#include "settings/usersettings.h"

namespace quorvel {

class NewLabelPrompt;

inline constexpr const char* kNoSeparatorMessage =
    "The values in the label database file have to be separated by either commas or semicolons.";

// The database the program starts with when none exists yet, as label-file bytes.
const std::string& StarterLabelDatabase();

class LabelDatabase : public LinkLabelSource {
 public:
  LabelDatabase(Platform& platform, Diagram& diagram, const InstanceTable& table,
                const UserSettings& settings);

  // DiagramDir, and label_database.csv in it.
  const std::string& Folder() const { return settings_.DiagramDir; }
  std::string FilePath() const;
  // Writes the starter database to FilePath() when no file is there, creating its folder.
  void InstallStarterDatabase();
  // Fills the table from the file: 0, or -1 when reading ended in an error (the table then
  // holds what was read before, or the single default record).
  std::int16_t LoadLabelDatabase();
  // Writes the table to the file, sorted; after a load that did not read the whole file it
  // leaves the file as it is and says so.
  void SaveLabelDatabase();
  // False while the file must not be written: the start-up load stopped before its end, and
  // writing would cut the user's file down to what was read.
  bool MayWriteFile() const { return !keepFile_; }
  // After a load that ended in an error: the file and why ("PATH: line 7 could not be read:
  // ..."), for the start-up report; empty otherwise.
  const std::string& LoadProblem() const { return problem_; }

  // Labels the link from one box to another (through Diagram::NeuesLabel) and tells whether it
  // is mandatory: the first matching record, or else the user's answer in frmNeuesLabel.
  bool LookupLinkLabel(std::int32_t fromBox, std::int32_t toBox) override;

  // The table, 1-based, in its own order: file order, then what was added.
  std::int16_t LabelDatabaseCount() const { return static_cast<std::int16_t>(records_.size()); }
  const LabelRecord& Record(std::int32_t k) const {
    return records_[static_cast<std::size_t>(k - 1)];
  }
  const std::vector<LabelRecord>& Records() const { return records_; }
  // Appends a record; false when the table is full.
  bool Append(LabelRecord record);
  void Replace(std::vector<LabelRecord> records);
  void SetLabel(std::int32_t k, const std::string& text, bool mandatory);

  const clsEntity& Instance(std::int32_t index) const { return table_[index]; }
  const Diagram& diagram() const { return diagram_; }

  // What the lookup and the prompt say to each other.
  std::int32_t NewLinkFrom = 0;
  std::int32_t NewLinkTo = 0;
  std::string NewLinkLabel;  // "M" or "O" and the label, or empty for none
  // Shows frmNeuesLabel modally; without it no label is asked for.
  std::function<void(NewLabelPrompt&)> ShowPrompt;

 private:
  const std::vector<std::int32_t>* RecordsOfSource(const std::string& sourceItem);
  bool Matches(const LabelRecord& record, const clsEntity& source, const DiagramBox& target) const;

  Platform& platform_;
  Diagram& diagram_;
  const InstanceTable& table_;
  const UserSettings& settings_;
  std::vector<LabelRecord> records_;
  bool keepFile_ = false;
  std::string problem_;
  // Record numbers by source item, in table order, so that a lookup reads only its candidates.
  std::unordered_map<std::string, std::vector<std::int32_t>> bySource_;
  bool indexValid_ = false;
};

}  // namespace quorvel
