/*
 * Works out the names and the rank of a pending link from its two boxes, then passes the user's
 * answer back through the database's NewLinkLabel. The constructor settles ends and rank once;
 * Apply and Cancel only write the answer, Apply also appending a record when asked.
 */
#include "labels/newlabelprompt.h"

#include "labels/labeldatabase.h"

namespace quorvel {

NewLabelPrompt::NewLabelPrompt(LabelDatabase& database) : database_(database) {
  const Diagram& diagram = database_.diagram();
  const DiagramBox& from = diagram.Box(database_.NewLinkFrom);
  const DiagramBox& to = diagram.Box(database_.NewLinkTo);
  const clsEntity& source = database_.Instance(from.BoxInstance);
  sourceItem_ = source.EntityName();
  lblSourceItem = source.EntityNr() + "=" + source.EntityName();
  if (to.BoxIsAttribute) {
    targetItem_ = "attribute";
    rank_ = to.BoxAttribute;
    lblTargetItem = source.Attributes(rank_);
    lblRank = "as " + std::to_string(rank_) + ". attribute";
    return;
  }
  const clsEntity& target = database_.Instance(to.BoxInstance);
  targetItem_ = target.EntityName();
  lblTargetItem = target.EntityNr() + "=" + target.EntityName();
  // A target referenced more than once is proposed at its last place.
  const std::vector<std::string>& related = source.RelatedList();
  // Searching from the end finds the last match: related "3", "5", "3" with target "3" gives rank
  // 3. Without a match rank_ stays 0, and Apply then appends no record.
  for (std::size_t j = related.size(); j > 0; --j) {
    if (related[j - 1] == target.EntityNr()) {
      rank_ = static_cast<std::int32_t>(j);
      break;
    }
  }
  lblRank = "as " + std::to_string(rank_) + ". entity reference";
}

void NewLabelPrompt::cmdApply_Click() {
  if (!LongEnoughForLabel(txtNeuesLabel)) {
    database_.NewLinkLabel.clear();
    return;
  }
  // The leading "M" or "O" carries the mandatory flag, so an accepted answer is not empty, while a
  // refused or cancelled one is.
  database_.NewLinkLabel = (optMandatory ? "M" : "O") + txtNeuesLabel;
  // A rank the file cannot hold would stop the next start's reading at this record.
  if (chkAddToDB && rank_ >= 1 && rank_ <= 32767) {
    database_.Append({sourceItem_, targetItem_, std::to_string(rank_),
                      StorableLabelText(txtNeuesLabel), optMandatory});
  }
}

void NewLabelPrompt::cmdCancel_Click() { database_.NewLinkLabel.clear(); }

}  // namespace quorvel
