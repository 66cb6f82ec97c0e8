/*
 * Keeps the label records in memory, moves them between the file and the table, and finds the
 * label for a new link. Record numbers are 1-based positions in records_, and bySource_ maps a
 * source item to such numbers. The index is built at the first lookup and dropped when the whole
 * table changes. A load decides through keepFile_ whether the later save may write.
 */
#include "labels/labeldatabase.h"

#include <filesystem>

#include "labels/newlabelprompt.h"
#include "part21/stepsession.h"
#include "platform/failurecause.h"
#include "platform/replacingfile.h"

namespace quorvel {

namespace {

// What an unreadable or empty database leaves: PRODUCT's first attribute is its id.
const LabelRecord kDefaultRecord{"PRODUCT", "attribute", "1", "id", true};

}  // namespace

LabelDatabase::LabelDatabase(Platform& platform, Diagram& diagram, const InstanceTable& table,
                             const UserSettings& settings)
    : platform_(platform), diagram_(diagram), table_(table), settings_(settings) {}

std::string LabelDatabase::FilePath() const {
  return (std::filesystem::path(settings_.DiagramDir) / kLabelFileName).string();
}

void LabelDatabase::InstallStarterDatabase() {
  namespace fs = std::filesystem;
  const fs::path path = FilePath();
  std::error_code ec;
  // An empty folder would put the file in the current directory, and a failed existence check
  // could hide a user's file, so nothing is written in either case.
  if (settings_.DiagramDir.empty() || fs::exists(path, ec) || ec) return;
  fs::create_directories(path.parent_path(), ec);
  const LabelFileContents starter = ReadLabelText(StarterLabelDatabase());
  ReplaceFileWith(path.string(), LabelFileText(SortedForFile(starter.records)));
}

std::int16_t LabelDatabase::LoadLabelDatabase() {
  LabelFileContents file = ReadLabelRecords(FilePath());
  indexValid_ = false;
  problem_.clear();
  // Whatever stopped the reading of a file with content, writing the table back would cut
  // that file down to what was read.
  keepFile_ = file.status != LabelFileStatus::Complete && file.hadContent;
  switch (file.status) {
    case LabelFileStatus::Complete:
      records_ = std::move(file.records);
      return 0;
    case LabelFileStatus::NoSeparator:
      records_.clear();
      platform_.MsgBox(kNoSeparatorMessage, kTrellith, MsgIcon::Exclamation);
      return 0;
    case LabelFileStatus::Failed:
      problem_ = PathAndCause(FilePath(), file.problem);
      break;
  }
  // A failure before the second line was begun leaves the default record; a later one keeps the
  // records gathered so far.
  if (file.linesBegun < 2)
    records_ = {kDefaultRecord};
  else
    records_ = std::move(file.records);
  return -1;
}

void LabelDatabase::SaveLabelDatabase() {
  // Only another load resets keepFile_; adding, editing or replacing records does not.
  if (keepFile_) {
    platform_.MsgBox("The label database \"" + FilePath() +
                         "\" was not read completely at start-up and has been left unchanged. "
                         "Labels added or changed during this session were not saved.",
                     kTrellith, MsgIcon::Exclamation);
    return;
  }
  const std::string error = ReplaceFileWith(FilePath(), LabelFileText(SortedForFile(records_)));
  if (!error.empty()) {
    platform_.MsgBox(
        "Could not save the Label Database. Please make sure that you have write access to the "
        "installation directory, and the file 'label_database.csv' is not write-protected.\n\n" +
            error,
        kTrellith, MsgIcon::Exclamation);
  }
}

bool LabelDatabase::Append(LabelRecord record) {
  if (records_.size() >= kMaxLabelRecords) return false;
  records_.push_back(std::move(record));
  // The size after push_back is the new record's 1-based number. Adding it at the end of its list
  // keeps the index in table order.
  if (indexValid_) {
    bySource_[records_.back().SourceItem].push_back(static_cast<std::int32_t>(records_.size()));
  }
  return true;
}

void LabelDatabase::Replace(std::vector<LabelRecord> records) {
  // Records beyond the limit are dropped from the end without a message, so a caller that must not
  // lose any checks the count first.
  if (records.size() > kMaxLabelRecords) records.resize(kMaxLabelRecords);
  records_ = std::move(records);
  indexValid_ = false;
}

void LabelDatabase::SetLabel(std::int32_t k, const std::string& text, bool mandatory) {
  LabelRecord& record = records_[static_cast<std::size_t>(k - 1)];
  // The index stays valid because it depends on SourceItem alone. k must lie between 1 and the
  // record count; it is not checked here.
  record.LabelText = StorableLabelText(text);
  record.IsMandatory = mandatory;
}

const std::vector<std::int32_t>* LabelDatabase::RecordsOfSource(const std::string& sourceItem) {
  if (!indexValid_) {
    bySource_.clear();
    for (std::size_t k = 0; k < records_.size(); ++k)
      bySource_[records_[k].SourceItem].push_back(static_cast<std::int32_t>(k + 1));
    indexValid_ = true;
  }
  // The pointer leads into bySource_, so it must not be kept across a load, a Replace or an
  // Append.
  const auto it = bySource_.find(sourceItem);
  return it == bySource_.end() ? nullptr : &it->second;
}

bool LabelDatabase::Matches(const LabelRecord& record, const clsEntity& source,
                            const DiagramBox& target) const {
  // A rank that is no number counts as 0, which never matches an instance, as those ranks start at
  // 1. A rank of 2 matches only if the source's second reference is the target instance.
  const std::int32_t rank = RankValue(record.Rank).value_or(0);
  if (target.BoxIsAttribute) return record.TargetItem == "attribute" && rank == target.BoxAttribute;
  const clsEntity& instance = table_[target.BoxInstance];
  // The record names the place of the reference among the source's references.
  return instance.EntityName() == record.TargetItem && rank >= 1 && rank <= source.CountRelated() &&
         source.Related(rank) == instance.EntityNr();
}

bool LabelDatabase::LookupLinkLabel(std::int32_t fromBox, std::int32_t toBox) {
  const auto validBox = [&](std::int32_t b) {
    if (b < 1 || b > diagram_.BoxCount()) return false;
    const std::int32_t i = diagram_.Box(b).BoxInstance;
    return i >= 1 && i <= table_.Size();
  };
  // A link with an unusable end gets no label and counts as mandatory.
  if (!validBox(fromBox) || !validBox(toBox)) return true;
  const clsEntity& source = table_[diagram_.Box(fromBox).BoxInstance];
  const DiagramBox& target = diagram_.Box(toBox);

  if (const std::vector<std::int32_t>* candidates = RecordsOfSource(source.EntityName())) {
    for (const std::int32_t k : *candidates) {
      const LabelRecord& record = Record(k);
      if (!Matches(record, source, target)) continue;
      // An empty label text would make NeuesLabel ask for a free label instead.
      const bool mandatory = record.IsMandatory;
      // The first match settles the link even when its text is empty: no label is set, the user is
      // not asked, and the record's flag is returned.
      if (!record.LabelText.empty()) diagram_.NeuesLabel(record.LabelText);
      return mandatory;
    }
  }

  NewLinkFrom = fromBox;
  NewLinkTo = toBox;
  // Cleared first, so that a prompt closed without an answer, or no ShowPrompt at all, leaves it
  // empty and not holding the previous link's label.
  NewLinkLabel.clear();
  if (ShowPrompt) {
    NewLabelPrompt prompt(*this);
    ShowPrompt(prompt);
  }
  if (NewLinkLabel.empty()) return true;
  // The first character carries the flag and the rest is the label: "Mowner" gives the mandatory
  // label "owner".
  const bool mandatory = NewLinkLabel.front() == 'M';
  diagram_.NeuesLabel(NewLinkLabel.substr(1));
  return mandatory;
}

}  // namespace quorvel
