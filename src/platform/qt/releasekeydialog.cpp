#include "platform/qt/releasekeydialog.h"

#include <QKeyEvent>

namespace quorvel {

namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

void ReleaseKeyDialog::keyPressEvent(QKeyEvent* event) {
  if (IsEnter(event->key()) || event->key() == Qt::Key_Escape) {
    event->accept();  // acted upon when released
    return;
  }
  QDialog::keyPressEvent(event);
}

void ReleaseKeyDialog::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  if (IsEnter(event->key()))
    EnterReleased();
  else if (event->key() == Qt::Key_Escape)
    EscapeReleased();
  else
    QDialog::keyReleaseEvent(event);
}

}  // namespace quorvel
