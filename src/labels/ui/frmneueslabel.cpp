/*
 * Shows a NewLabelPrompt as a window and writes the user's answers back into it. The constructor
 * copies the prompt's fields into widgets once, and nothing flows back while the user edits. Apply
 * checks the label, stores the three inputs, runs cmdApply_Click and closes the dialog as
 * accepted; reject runs cmdCancel_Click instead and stores no input. The prompt is held by
 * reference, so it must outlive the dialog.
 */
#include "labels/ui/frmneueslabel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "labels/labelfile.h"
#include "labels/ui/labelbanner.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/qtplatform.h"

namespace quorvel {

frmNeuesLabel::frmNeuesLabel(NewLabelPrompt& state, QWidget* parent)
    : ReleaseKeyDialog(parent), state_(state) {
  setObjectName("frmNeuesLabel");
  setWindowTitle("Trellith - New Label");

  auto* intro = new QLabel(
      "A new link has been created for the item you just added to the diagram. The label for "
      "this link has not been found in the Label Database.",
      this);
  intro->setWordWrap(true);

  // The link's ends, as instance names and entity names, and the place of the reference.
  auto* ends = new QGridLayout;
  auto addEnd = [&](int row, const char* caption, const char* name, const std::string& text) {
    ends->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight | Qt::AlignTop);
    // The names of a complex instance are joined by commas without blanks: a zero-width space
    // after each comma lets the line wrap there instead of running out of the window.
    auto* value = new QLabel(TextToQt(text).replace(',', QStringLiteral(",\u200B")), this);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    ends->addWidget(value, row, 1);
  };
  addEnd(0, "From:", "lblSourceItem", state_.lblSourceItem);
  addEnd(1, "to:", "lblTargetItem", state_.lblTargetItem);
  auto* rank = new QLabel(TextToQt(state_.lblRank), this);
  rank->setObjectName("lblRank");
  ends->addWidget(rank, 2, 1);
  // The name column takes all spare width, so the captions stay narrow and long names wrap as late
  // as possible.
  ends->setColumnStretch(1, 1);

  auto* ask = new QLabel(
      "Please enter the label for this link (corresponds to the attribute name in EXPRESS) "
      "below:",
      this);
  ask->setWordWrap(true);
  txtNeuesLabel_ = new QLineEdit(TextToQt(state_.txtNeuesLabel), this);
  txtNeuesLabel_->setObjectName("txtNeuesLabel");
  auto* labelRow = new QHBoxLayout;
  auto* caption = new QLabel("&Label:", this);
  // The "&" in the caption gives Alt+L, which moves the focus to the line edit only because it is
  // the label's buddy.
  caption->setBuddy(txtNeuesLabel_);
  labelRow->addWidget(caption);
  labelRow->addWidget(txtNeuesLabel_, 1);

  auto* kind = new QGroupBox("Attribute is:", this);
  // Both buttons have the group box as parent, which makes them exclude each other. Checking one
  // at the start is therefore enough, and Apply needs to read only optMandatory_.
  optMandatory_ = new QRadioButton("mandatory", kind);
  optMandatory_->setObjectName("optMandatory");
  optOptonal_ = new QRadioButton("optional", kind);
  optOptonal_->setObjectName("optOptonal");
  (state_.optMandatory ? optMandatory_ : optOptonal_)->setChecked(true);
  auto* kindLayout = new QHBoxLayout(kind);
  kindLayout->addWidget(optMandatory_);
  kindLayout->addWidget(optOptonal_);
  kindLayout->addStretch(1);

  chkAddToDB_ = new QCheckBox("Add to Label Database", this);
  chkAddToDB_->setObjectName("chkAddToDB");
  chkAddToDB_->setChecked(state_.chkAddToDB);

  QDialogButtonBox* buttons = ApplyCancelButtons(this);
  // Connected to Apply rather than accept, so that a label that is too short can keep the window
  // open.
  connect(buttons, &QDialogButtonBox::accepted, this, &frmNeuesLabel::Apply);

  // The inner layouts are made without a parent; addLayout hands each to the one around it, and
  // the outermost belongs to the dialog, which deletes them all.
  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 10, 12, 12);
  body->setSpacing(10);
  body->addWidget(intro);
  body->addLayout(ends);
  body->addWidget(ask);
  body->addLayout(labelRow);
  auto* options = new QHBoxLayout;
  options->addWidget(kind, 1);
  options->addWidget(chkAddToDB_, 0, Qt::AlignBottom);
  body->addLayout(options);
  body->addWidget(buttons);

  // No margins here, so the banner reaches the window's edges; the body brings its own.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(LabelBanner(" Label Database", this));
  layout->addLayout(body);
  setMinimumWidth(fontMetrics().averageCharWidth() * 70);
  txtNeuesLabel_->setFocus();
}

// A label shorter than two characters is not taken: the prompt says so and stays open.
void frmNeuesLabel::Apply() {
  // Checked before anything is written, so a refused label leaves state_ as it was.
  if (!LongEnoughForLabel(TextFromQt(txtNeuesLabel_->text()))) {
    QMessageBox::information(this, windowTitle(), "A label needs at least two characters.");
    txtNeuesLabel_->setFocus();
    return;
  }
  state_.txtNeuesLabel = TextFromQt(txtNeuesLabel_->text());
  state_.optMandatory = optMandatory_->isChecked();
  state_.chkAddToDB = chkAddToDB_->isChecked();
  // Takes no arguments, so the answers must already be in state_ when it runs.
  state_.cmdApply_Click();
  accept();
}

// Cancel, Escape and the close box alike.
void frmNeuesLabel::reject() {
  // Runs before the dialog closes, so the prompt has handled the cancel by the time the dialog
  // reports its result.
  state_.cmdCancel_Click();
  QDialog::reject();
}

}  // namespace quorvel
