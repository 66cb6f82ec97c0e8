// The diagram on Qt: the viewport picFenster with the drawing surface picDiagram, its two
// scroll bars and the navigator. It paints the core's display list and forwards mouse,
// scroll and resize events to the window around it (DiagramPanelHost); where things are comes from
// the core.
#pragma once

#include <QWidget>

#include "diagram/ui/keycodes.h"

class QScrollBar;

namespace quorvel {

class DiagramPanelHost;

class DiagramPanel : public QWidget {
  Q_OBJECT

 public:
  DiagramPanel(DiagramPanelHost& core, QWidget* parent);

  // The drawing surface, which takes the keyboard focus, and the navigator, which the main
  // window places where it wants.
  QWidget* surface() const { return surface_; }
  QWidget* navigator() const { return navigator_; }
  QScrollBar* horizontalBar() const { return hScroll_; }
  QScrollBar* verticalBar() const { return vScroll_; }
  // The keys held down, shared with the main window: a key may go down while the diagram has
  // the focus and come up while another control has it.
  KeyChords& keys() { return keys_; }
  // Shows the core's view state: viewport size, bars, navigator, and repaints.
  void Sync();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  double Tpp() const;

  DiagramPanelHost& core_;
  KeyChords keys_;
  QWidget* surface_ = nullptr;
  QWidget* navigator_ = nullptr;
  QScrollBar* hScroll_ = nullptr;
  QScrollBar* vScroll_ = nullptr;
  bool syncing_ = false;
};

}  // namespace quorvel
