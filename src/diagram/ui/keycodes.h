// Qt's keys, buttons and modifiers in the codes the diagram's core compares: Windows key codes,
// button 1 left / 2 right, shift 1 Shift / 2 Ctrl / 4 Alt.
#pragma once

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>

namespace quorvel {

inline int ShiftMask(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) + (m & Qt::ControlModifier ? 2 : 0) +
         (m & Qt::AltModifier ? 4 : 0);
}

inline int ButtonMask(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) + (b & Qt::RightButton ? 2 : 0) +
         (b & Qt::MiddleButton ? 4 : 0);
}

inline int WindowsKeyCode(const QKeyEvent* event) {
  const int k = event->key();
  switch (k) {
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    default:
      // Letters and digits have their ASCII codes in both.
      return (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9) ? k : 0;
  }
}

// A key release counts with the modifiers held when the key went down: a user who lets go of
// Shift a moment before Enter still typed Shift+Enter.
class KeyChords {
 public:
  void Pressed(const QKeyEvent* event) {
    if (!event->isAutoRepeat()) held_.insert(event->key(), ShiftMask(event->modifiers()));
  }
  // The modifiers held at the key's press together with those held now. -1 for a release whose
  // press this window never saw: the press went to a box that closed on it (a message's OK), so
  // the release is no keystroke here.
  int ShiftAtRelease(const QKeyEvent* event) {
    const auto it = held_.constFind(event->key());
    if (it == held_.cend()) return -1;
    const int shift = it.value() | ShiftMask(event->modifiers());
    if (!event->isAutoRepeat()) held_.erase(it);
    return shift;
  }

 private:
  QHash<int, int> held_;
};

// The key releases the diagram acts on whichever control of the main window has the focus:
// Delete and Backspace, Shift+Enter, Ctrl+F and Ctrl+Alt+T.
inline bool IsDiagramShortcut(const QKeyEvent* event, int shift) {
  const int code = WindowsKeyCode(event);
  return code == 46 || code == 8 || (code == 13 && shift == 1) || (code == 'F' && shift == 2) ||
         (code == 'T' && shift == 6);
}

}  // namespace quorvel
