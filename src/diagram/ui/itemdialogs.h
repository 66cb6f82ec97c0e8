// The two small dialogs of the diagram: frmLabel, which asks for the text of a free label, and
// frmEditLinks, over the link dialog's core state (diagram/editlinks).
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace quorvel {

class EditLinks;

class frmLabel : public QDialog {
  Q_OBJECT

 public:
  explicit frmLabel(QWidget* parent);
  // The text chosen with Apply, empty after Cancel.
  std::string Text() const;

 private:
  QLineEdit* txtNewLabel_ = nullptr;
};

class frmEditLinks : public QDialog {
  Q_OBJECT

 public:
  frmEditLinks(EditLinks& state, QWidget* parent);

 private:
  void ShowSelection();

  EditLinks& state_;
  QComboBox* cmbTarget_ = nullptr;
  QRadioButton* optDotted_ = nullptr;
  QRadioButton* optSolid_ = nullptr;
  QRadioButton* optWeg_[3] = {};
};

}  // namespace quorvel
