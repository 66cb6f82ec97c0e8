#include "diagram/ui/itemdialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "diagram/editlinks.h"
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
    option->setChecked(n == 0);
    if (*o.caption == '\0') option->setToolTip("No text");
    const QString text = o.text;
    connect(option, &QRadioButton::clicked, this, [this, text] {
      txtNewLabel_->setText(text);
      txtNewLabel_->setFocus();
    });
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

void frmEditLinks::Apply() {
  state_.cmdApply_Click();
  accept();
}

void frmEditLinks::ShowSelection() {
  optSolid_->setChecked(state_.workingStyle == 0);
  optDotted_->setChecked(state_.workingStyle != 0);
  if (state_.workingShape >= 0 && state_.workingShape < 3)
    optWeg_[state_.workingShape]->setChecked(true);
}

}  // namespace quorvel
