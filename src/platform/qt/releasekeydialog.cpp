#include "platform/qt/releasekeydialog.h"

#include <QApplication>
#include <QKeyEvent>

namespace quorvel {

bool ReleaseKeyDialog::ActsOn(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
         event->key() == Qt::Key_Escape;
}

void ReleaseKeyDialog::keyPressEvent(QKeyEvent* event) {
  if (ActsOn(event)) {
    event->accept();  // acted upon when released
    return;
  }
  QDialog::keyPressEvent(event);
}

void ReleaseKeyDialog::keyReleaseEvent(QKeyEvent* event) {
  if (!ActsOn(event)) return QDialog::keyReleaseEvent(event);
  event->accept();
  if (event->isAutoRepeat()) return;
  if (event->key() == Qt::Key_Escape)
    EscapeReleased();
  else
    EnterReleased();
}

// A text field keeps the release of every key it had the focus for, so the dialog would never
// see Enter or Escape let go while one of its fields has the focus: while the dialog is shown,
// it takes those releases from its own controls before they do.
void ReleaseKeyDialog::showEvent(QShowEvent* event) {
  qApp->installEventFilter(this);
  QDialog::showEvent(event);
}

void ReleaseKeyDialog::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  QDialog::hideEvent(event);
}

bool ReleaseKeyDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease && watched != this && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (ActsOn(key)) {
      keyReleaseEvent(key);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quorvel
