/*
 * Wraps Qt's event delivery: a failed allocation or an impossible length thrown by a handler
 * becomes a message box, and the event counts as not handled. Exceptions of other types pass
 * through.
 */
#include "platform/qt/guardedapplication.h"

#include <QMessageBox>
#include <new>
#include <stdexcept>

#include "platform/platform.h"

namespace quorvel {

GuardedApplication::GuardedApplication(int& argc, char** argv, const QString& programName)
    : QApplication(argc, argv), programName_(programName) {
  setApplicationName(programName);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a size beyond what can be held at all
  }
  QMessageBox::critical(activeWindow(), programName_, QString::fromUtf8(kNotEnoughMemory));
  return false;
}

}  // namespace quorvel
