/*
 * Builds three small dialogs: one returns a text, the other two edit a core state object held by
 * reference. In those two, each control passes its change straight to the state, and the dialog
 * then refreshes what depends on it, such as the link style after a new target or the count after
 * a new depth. Apply runs the state's own apply step before accepting, and the Enter key takes the
 * same path as the button. The state objects must outlive their dialogs.
 */
#include "diagram/ui/itemdialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "diagram/editlinks.h"
#include "diagram/neighbourhood.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/qtplatform.h"

namespace quorvel {

frmLabel::frmLabel(QWidget* parent) : ReleaseKeyDialog(parent) {
  setObjectName("frmLabel");
  setWindowTitle("Trellith - New Label");
  txtNewLabel_ = new QLineEdit(this);
  txtNewLabel_->setObjectName("txtNewLabel");
  auto* frame = new QGroupBox(" New Label ", this);
  auto* grid = new QGridLayout(frame);
  // Each option puts its text into the field, which the user may still change.
  const struct {
    const char* name;
    const char* caption;
    const char* text;
  } options[] = {
      {"optLeer", "", ""},
      {"optRelated", "related_ ...", "related_"},
      {"optRelating", "relating_ ...", "relating_"},
      {"optDefinition", "definition", "definition"},
      {"optItems", "items S[1:?]", "items S[1:?]"},
      {"optID", "id", "id"},
      {"optDescription", "description", "description"},
      {"optName", "name", "name"},
  };
  int n = 0;
  for (const auto& o : options) {
    auto* option = new QRadioButton(o.caption, frame);
    option->setObjectName(o.name);
    // The first option stands for no text, which matches the field's empty start.
    option->setChecked(n == 0);
    if (*o.caption == '\0') option->setToolTip("No text");
    // Copied for the handler, which runs long after the options array is gone.
    const QString text = o.text;
    // clicked also fires on the option already chosen, so clicking it again restores its text
    // after the user has edited the field.
    connect(option, &QRadioButton::clicked, this, [this, text] {
      txtNewLabel_->setText(text);
      txtNewLabel_->setFocus();
    });
    // Two options to a row, filled left to right: n = 5 lands in row 2, column 1.
    grid->addWidget(option, n / 2, n % 2);
    ++n;
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtNewLabel_);
  layout->addWidget(frame);
  QDialogButtonBox* buttons = ApplyCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  txtNewLabel_->setFocus();
}

// Depends on the dialog's result, so it is meaningful only once the dialog has closed; before that
// it returns an empty string as after Cancel.
std::string frmLabel::Text() const {
  return result() == QDialog::Accepted ? TextFromQt(txtNewLabel_->text()) : std::string();
}

frmEditLinks::frmEditLinks(EditLinks& state, QWidget* parent)
    : ReleaseKeyDialog(parent), state_(state) {
  setObjectName("frmEditLinks");
  setWindowTitle("Trellith - Edit Links");
  auto* source = new QLabel(TextToQt(state_.lblLinkSource), this);
  source->setObjectName("lblLinkSource");

  auto* targetFrame = new QGroupBox("Select Link Target", this);
  cmbTarget_ = new QComboBox(targetFrame);
  cmbTarget_->setObjectName("cmbTarget");
  for (const std::string& t : state_.targets) cmbTarget_->addItem(TextToQt(t));
  (new QVBoxLayout(targetFrame))->addWidget(cmbTarget_);
  // Connected after the items are added, because the first addItem already makes entry 0 current
  // and would otherwise count as a choice by the user. A new target can bring another style and
  // shape, hence the refresh.
  connect(cmbTarget_, &QComboBox::currentIndexChanged, this, [this](int entry) {
    state_.cmbTarget_Click(entry);
    ShowSelection();
  });

  auto* styleFrame = new QGroupBox("Choose Link Style", this);
  auto* styleLayout = new QVBoxLayout(styleFrame);
  optDotted_ = new QRadioButton("Optional (dotted)", styleFrame);
  optDotted_->setObjectName("optDotted");
  optSolid_ = new QRadioButton("Mandatory (solid)", styleFrame);
  optSolid_->setObjectName("optSolid");
  styleLayout->addWidget(optDotted_);
  styleLayout->addWidget(optSolid_);
  connect(optDotted_, &QRadioButton::clicked, this, [this] { state_.optDotted_Click(); });
  connect(optSolid_, &QRadioButton::clicked, this, [this] { state_.optSolid_Click(); });

  auto* shapeFrame = new QGroupBox("Choose Link Shape", this);
  auto* shapeLayout = new QVBoxLayout(shapeFrame);
  const char* shapes[] = {"Double L-shape (default)", "L-shape, O at vertical end",
                          "L-shape, O at horizontal end"};
  for (int k = 0; k < 3; ++k) {
    optWeg_[k] = new QRadioButton(shapes[k], shapeFrame);
    optWeg_[k]->setObjectName(QString("optWeg%1").arg(k));
    shapeLayout->addWidget(optWeg_[k]);
    // The button's position is the shape number, 0 to 2, so the order of the captions matters;
    // ShowSelection uses the same index the other way.
    connect(optWeg_[k], &QRadioButton::clicked, this,
            [this, k] { state_.optWeg_Click(static_cast<std::int16_t>(k)); });
  }

  QDialogButtonBox* buttons = ApplyCancelButtons(this, "cmdClose");
  connect(buttons, &QDialogButtonBox::accepted, this, &frmEditLinks::Apply);

  auto* form = new QFormLayout;
  form->addRow("Link Source:", source);
  auto* options = new QHBoxLayout;
  options->addWidget(styleFrame);
  options->addWidget(shapeFrame);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(targetFrame);
  layout->addLayout(options);
  layout->addWidget(buttons);
  ShowSelection();
}

// The core takes over the working values first, then the dialog closes.
void frmEditLinks::Apply() {
  state_.cmdApply_Click();
  accept();
}

// Shows the working style and shape. setChecked does not emit clicked, so nothing is written back
// to the state. Style 0 is solid and any other value dotted.
void frmEditLinks::ShowSelection() {
  optSolid_->setChecked(state_.workingStyle == 0);
  optDotted_->setChecked(state_.workingStyle != 0);
  // A shape outside 0 to 2 has no button; the check prevents an index past the array and leaves
  // the buttons as they are.
  if (state_.workingShape >= 0 && state_.workingShape < 3)
    optWeg_[state_.workingShape]->setChecked(true);
}

frmNeighbourhood::frmNeighbourhood(NeighbourhoodDialog& state, QWidget* parent)
    : ReleaseKeyDialog(parent), state_(state) {
  setObjectName("frmNeighbourhood");
  setWindowTitle("Trellith - Add Neighbourhood");
  auto* title = new QLabel(TextToQt(state_.Title()), this);
  title->setObjectName("lblNeighbourhoodOf");

  spnDepth_ = new QSpinBox(this);
  spnDepth_->setObjectName("spnDepth");
  spnDepth_->setRange(NeighbourhoodDialog::kMinDepth, NeighbourhoodDialog::kMaxDepth);
  // Both spin boxes get their range before their value, since a value outside the current range is
  // clamped, and both are filled before connecting, so that no handler reaches ShowCount while
  // lblCount_ is still null.
  spnDepth_->setValue(state_.Depth());
  spnCap_ = new QSpinBox(this);
  spnCap_->setObjectName("spnCap");
  spnCap_->setRange(1, kMaxDiagramItems);
  spnCap_->setValue(state_.Cap());
  connect(spnDepth_, &QSpinBox::valueChanged, this, [this](int depth) {
    state_.SetDepth(depth);
    ShowCount();
  });
  connect(spnCap_, &QSpinBox::valueChanged, this, [this](int cap) {
    state_.SetCap(cap);
    ShowCount();
  });

  auto* directionFrame = new QGroupBox("Follow Links", this);
  auto* directionLayout = new QVBoxLayout(directionFrame);
  const struct {
    const char* name;
    const char* caption;
    Neighbours direction;
  } directions[] = {
      {"optReferred", "To the instances it refers to (related)", Neighbours::Referred},
      {"optReferring", "From the instances referring to it (relating)", Neighbours::Referring},
      {"optBoth", "Both ways", Neighbours::Both},
  };
  for (int k = 0; k < 3; ++k) {
    optDirection_[k] = new QRadioButton(directions[k].caption, directionFrame);
    optDirection_[k]->setObjectName(directions[k].name);
    // Checks the button whose direction equals the state's, so the dialog opens on the current
    // choice.
    optDirection_[k]->setChecked(state_.Direction() == directions[k].direction);
    directionLayout->addWidget(optDirection_[k]);
    // A copy for the handler, because directions is local to the constructor.
    const Neighbours direction = directions[k].direction;
    connect(optDirection_[k], &QRadioButton::clicked, this, [this, direction] {
      state_.SetDirection(direction);
      ShowCount();
    });
  }

  lblCount_ = new QLabel(this);
  lblCount_->setObjectName("lblCount");
  QDialogButtonBox* buttons = ApplyCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmNeighbourhood::Apply);

  auto* form = new QFormLayout;
  form->addRow("Depth (links):", spnDepth_);
  form->addRow("At most (new boxes):", spnCap_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(form);
  layout->addWidget(directionFrame);
  layout->addWidget(lblCount_);
  layout->addWidget(buttons);
  ShowCount();
}

// The text comes from the state, so each handler must set its new value before calling this.
void frmNeighbourhood::ShowCount() {
  lblCount_->setText(TextToQt(state_.CountText()));
}

// Runs the state's apply step while the dialog is still open, then accepts.
void frmNeighbourhood::Apply() {
  state_.Apply();
  accept();
}

}  // namespace quorvel
