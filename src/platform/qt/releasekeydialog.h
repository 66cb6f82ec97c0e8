// A dialog that acts on the release of Enter and Escape, not on their press, as the programs'
// small windows do. Shared by the diagram tool's windows and its print preview.
#pragma once

#include <QDialog>

namespace quorvel {

class ReleaseKeyDialog : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  virtual void EnterReleased() {}
  virtual void EscapeReleased() { close(); }

 private:
  // Whether a key event is Enter or Escape, the two keys the dialog acts on.
  static bool ActsOn(const QKeyEvent* event);
};

}  // namespace quorvel
