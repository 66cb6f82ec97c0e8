// The diagram tool's main window frmHaupt on Qt: menus, toolbar, item list, file and progress
// labels, the diagram viewport and the status bar. It draws the core's window state and
// forwards every event to the core (shell/frmhaupt); it decides nothing itself.
#pragma once

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <memory>

#include "platform/qt/busycursor.h"
#include "platform/qt/qtplatform.h"
#include "shell/frmhaupt.h"
#include "shell/shellview.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;

namespace quorvel {

class AuxWindows;
class DiagramPanel;
class ItemListBox;
class QtOutputDevices;
class frmDatabase;

class MainWindow : public QMainWindow, public ShellView {
  Q_OBJECT

 public:
  explicit MainWindow(QtPlatform& platform, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Runs the start-up with the command-line text; the window shows itself when it is ready.
  void Start(const QString& commandLine);

  frmHaupt& core() { return *core_; }
  QAction* menuAction(const QString& name) const { return menuActions_.value(name); }
  QAction* toolbarAction(const QString& key) const { return buttonActions_.value(key); }
  QLabel* statusPanel(const QString& key) const { return panels_.value(key); }

  // ShellView.
  void ShowMainWindow() override;
  void Redraw() override;
  void CloseMainWindow() override;
  void ShowAdvancedSettings(GraphicSettings& record) override;
  std::string ShowNewLabel() override;
  void ShowEditLinks(EditLinks& dialog) override;
  void ShowNeighbourhood(NeighbourhoodDialog& dialog) override;
  void SplashStatus(const std::string& text, int color) override;
  void CloseSplash() override;
  void ShowAbout() override;
  void ShowFileInfo() override;
  void ShowTipOfTheDay() override;
  void ShowDiagnostics() override;
  void ShowLabelDatabase() override;
  void ShowNeuesLabel(NewLabelPrompt& prompt) override;
  void UnloadSecondaryWindows() override;

  DiagramPanel* diagramPanel() const { return diagram_; }
  AuxWindows& auxWindows() { return *aux_; }
  QtOutputDevices& outputDevices() { return *output_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void BuildMenus();
  void BuildToolbar();
  void BuildCentralArea();
  void BuildStatusBar();
  // Draws the core's item list through the filter; filterTyped after the filter text changed.
  void DrawList(bool filterTyped = false);
  bool FilterFieldKey(QKeyEvent* key);
  void ApplyMinimumSize();
  bool TakeDrop(QDropEvent* event);

  QtPlatform& platform_;
  std::unique_ptr<frmHaupt> core_;
  std::unique_ptr<AuxWindows> aux_;
  std::unique_ptr<QtOutputDevices> output_;

  QMap<QString, QAction*> menuActions_;  // by control name, submenus by their menu action
  QMap<QString, QString> menuParents_;
  QMap<QString, QAction*> buttonActions_;  // toolbar buttons by key
  QMap<QString, QLabel*> panels_;          // status panels by key
  QToolBar* toolbar_ = nullptr;
  ItemListBox* cmbEntityWahl_ = nullptr;
  QLineEdit* txtFilter_ = nullptr;  // narrows the shown entries of cmbEntityWahl
  bool focusFilter_ = false;        // a parse filled the list of an empty diagram
  QLabel* lblItemList_ = nullptr;
  QLabel* lblDateiname_ = nullptr;
  QLabel* lblVersion_ = nullptr;
  QProgressBar* barParse_ = nullptr;
  DiagramPanel* diagram_ = nullptr;
  QPointer<frmDatabase> database_;  // the label database window while it is open
  QTimer* tmrRestzeit_ = nullptr;
  BusyCursor busyCursor_;
};

}  // namespace quorvel
