// The application's busy cursor while a window's state asks for the hourglass.
#pragma once

#include <QApplication>
#include <QCursor>

namespace quorvel {

class BusyCursor {
 public:
  explicit BusyCursor(Qt::CursorShape shape = Qt::BusyCursor) : shape_(shape) {}
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  ~BusyCursor() { Show(false); }

  // Sets or takes back this window's override cursor; repeated calls change nothing.
  void Show(bool busy) {
    if (busy == shown_) return;
    if (busy)
      QApplication::setOverrideCursor(shape_);
    else
      QApplication::restoreOverrideCursor();
    shown_ = busy;
  }

 private:
  Qt::CursorShape shape_;
  bool shown_ = false;
};

}  // namespace quorvel
