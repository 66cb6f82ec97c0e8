// The prompt frmNeuesLabel without its widgets: asked when a new link has no record in the label
// database. It shows the link's ends and rank and answers through the database's NewLinkLabel,
// optionally adding the typed label to the database.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

class LabelDatabase;

class NewLabelPrompt {
 public:
  // Opens on the link NewLinkFrom -> NewLinkTo of the database.
  explicit NewLabelPrompt(LabelDatabase& database);

  void cmdApply_Click();
  void cmdCancel_Click();

  std::string lblSourceItem;
  std::string lblTargetItem;
  std::string lblRank;
  bool chkAddToDB = true;
  bool optMandatory = true;  // false: optOptonal
  std::string txtNeuesLabel;

 private:
  LabelDatabase& database_;
  std::string sourceItem_;
  std::string targetItem_;
  std::int32_t rank_ = 0;
};

}  // namespace quorvel
