// The prompt frmNeuesLabel on Qt: asks for the label of a new link the label database does not
// know, over the prompt's core (labels/newlabelprompt).
#pragma once

#include "labels/newlabelprompt.h"
#include "platform/qt/releasekeydialog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace quorvel {

class frmNeuesLabel : public ReleaseKeyDialog {
  Q_OBJECT

 public:
  frmNeuesLabel(NewLabelPrompt& state, QWidget* parent);

 protected:
  void reject() override;
  void EnterReleased() override { Apply(); }
  void EscapeReleased() override { reject(); }

 private:
  void Apply();
  NewLabelPrompt& state_;
  QLineEdit* txtNeuesLabel_ = nullptr;
  QRadioButton* optMandatory_ = nullptr;
  QRadioButton* optOptonal_ = nullptr;
  QCheckBox* chkAddToDB_ = nullptr;
};

}  // namespace quorvel
