// The label database window frmDatabase on Qt, with its entry editor frmEditLabel: the sorted
// grid, the buttons, the progress of a merge or an export and the count of labels, drawn from
// the window's core (labels/labeldatabasewindow), to which every event is forwarded.
#pragma once

#include <functional>
#include <memory>

#include "labels/labeldatabasewindow.h"
#include "platform/qt/busycursor.h"
#include "platform/qt/releasekeydialog.h"

class QLabel;
class QLineEdit;
class QCheckBox;
class QProgressBar;
class QStatusBar;
class QTableView;

namespace quorvel {

class QtPlatform;
class LabelGridModel;

class frmEditLabel : public ReleaseKeyDialog {
  Q_OBJECT

 public:
  frmEditLabel(EditLabelEntry& state, QWidget* parent);

 protected:
  void EnterReleased() override { Apply(); }
  void EscapeReleased() override { reject(); }

 private:
  void Apply();

  EditLabelEntry& state_;
  QLineEdit* txtName_ = nullptr;
  QCheckBox* chkMandatory_ = nullptr;
};

// Not modal: it stays open beside the main window until closed.
class frmDatabase : public ReleaseKeyDialog {
  Q_OBJECT

 public:
  // Runs a command the way the main window runs its own (one at a time).
  using Runner = std::function<void(const std::function<void()>&)>;

  frmDatabase(QtPlatform& platform, LabelDatabase& database, Runner run, QWidget* parent);
  ~frmDatabase() override;

  LabelDatabaseWindow& state() { return state_; }
  // Draws the window state: grid, progress, texts, pointer.
  void Redraw();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void EnterReleased() override { close(); }
  void EscapeReleased() override { close(); }

 private:
  // Forwards a command to the core, run like the main window's own commands.
  void Forward(const std::function<void()>& command);
  // Runs core work with this window as the owner of its dialogs, redrawn whenever the work lets
  // events in.
  void WithDialogsHere(const std::function<void()>& work);
  void ShowGrid();

  QtPlatform& platform_;
  LabelDatabaseWindow state_;
  Runner run_;
  std::unique_ptr<LabelGridModel> model_;
  QTableView* grdDatabase_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* lblProgress_ = nullptr;
  QLabel* numberOfSets_ = nullptr;
  bool loaded_ = false;
  BusyCursor busyCursor_;
};

}  // namespace quorvel
