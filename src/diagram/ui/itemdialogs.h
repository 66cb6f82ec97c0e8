// The small dialogs of the diagram: frmLabel, which asks for the text of a free label,
// frmEditLinks, over the link dialog's core state (diagram/editlinks), and frmNeighbourhood,
// over the Add Neighbourhood dialog's core state (diagram/neighbourhood).
#pragma once

#include <string>

#include "platform/qt/releasekeydialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace quorvel {

class EditLinks;
class NeighbourhoodDialog;

// Enter and Escape act when they are released, like Apply and Cancel.
class frmLabel : public ReleaseKeyDialog {
  Q_OBJECT

 public:
  explicit frmLabel(QWidget* parent);
  // The text chosen with Apply, empty after Cancel.
  std::string Text() const;

 protected:
  void EnterReleased() override { accept(); }
  void EscapeReleased() override { reject(); }

 private:
  QLineEdit* txtNewLabel_ = nullptr;
};

class frmEditLinks : public ReleaseKeyDialog {
  Q_OBJECT

 public:
  frmEditLinks(EditLinks& state, QWidget* parent);

 protected:
  void EnterReleased() override { Apply(); }
  void EscapeReleased() override { reject(); }

 private:
  void Apply();
  void ShowSelection();

  EditLinks& state_;
  QComboBox* cmbTarget_ = nullptr;
  QRadioButton* optDotted_ = nullptr;
  QRadioButton* optSolid_ = nullptr;
  QRadioButton* optWeg_[3] = {};
};

// Add Neighbourhood: depth, directions and cap over the core's state, which counts the boxes
// anew at every change; Apply adds them.
class frmNeighbourhood : public ReleaseKeyDialog {
  Q_OBJECT

 public:
  frmNeighbourhood(NeighbourhoodDialog& state, QWidget* parent);

 protected:
  void EnterReleased() override { Apply(); }
  void EscapeReleased() override { reject(); }

 private:
  void Apply();
  void ShowCount();

  NeighbourhoodDialog& state_;
  QSpinBox* spnDepth_ = nullptr;
  QSpinBox* spnCap_ = nullptr;
  QLabel* lblCount_ = nullptr;
  QRadioButton* optDirection_[3] = {};
};

}  // namespace quorvel
