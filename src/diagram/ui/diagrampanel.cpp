/*
 * Turns mouse, wheel, key, scroll bar and resize events into calls on the host's core, and shows
 * the view state the core holds. Positions and sizes are converted from pixels to twips before
 * they are passed on. Two scales are in use: screen twips for the panel's size, the navigator and
 * the zoom point, and diagram twips, which are screen twips divided by the zoom, for the drawing
 * surface. After a resize or a navigator drag, Sync copies the core's viewport back into the
 * widgets, with syncing_ keeping that from being reported as scrolling by the user.
 */
#include "diagram/ui/diagrampanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <cmath>
#include <functional>

#include "diagram/diagrampanelhost.h"
#include "diagram/ui/displaylistpainter.h"
#include "diagram/ui/itemcontextmenu.h"
#include "diagram/ui/keycodes.h"

namespace quorvel {

namespace {

// picDiagram as seen through picFenster: the part of the drawing surface that is scrolled in.
class DiagramSurface : public QWidget {
 public:
  DiagramSurface(DiagramPanelHost& core, KeyChords& keys, std::function<double()> tpp,
                 std::function<void(QWheelEvent*)> wheel, QWidget* parent)
      : QWidget(parent), core_(core), keys_(keys), tpp_(std::move(tpp)), wheel_(std::move(wheel)) {
    setObjectName("picDiagram");
    setFocusPolicy(Qt::StrongFocus);
    // Qt then does not erase the surface before a paint, so paintEvent must cover the whole dirty
    // area; PaintDisplayList does that by filling it with the list's background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName("Diagram");
    // Right clicks arrive as plain mouse events only; the item menu is opened by mouseReleaseEvent
    // and by the menu keys.
    setContextMenuPolicy(Qt::PreventContextMenu);
  }

 protected:
  // Twips of the diagram per pixel of the surface: the screen's at 100 %, fewer zoomed in.
  double Tpp() const { return tpp_() / core_.ShownDiagram().View.Zoom; }
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    const double tpp = Tpp();
    const DiagramViewport& v = core_.ShownDiagram().View;
    PaintTarget target;
    target.scale = 1.0 / tpp;
    // The origin is the diagram point at the surface's top left pixel: with DiagramLeft at -3000,
    // twip 3000 is drawn at x = 0.
    target.originX = -v.DiagramLeft;
    target.originY = -v.DiagramTop;
    const QRectF dirty = QRectF(event->rect());
    // The dirty area in diagram twips, by which the painter skips items outside it.
    target.visibleTwips =
        QRectF(target.originX + dirty.left() * tpp, target.originY + dirty.top() * tpp,
               dirty.width() * tpp, dirty.height() * tpp);
    p.setClipRect(event->rect());
    PaintDisplayList(p, core_.ShownDiagram().Display(), target);
    // The rubber band shpSchuss of a snapshot selection.
    const DragState& drag = core_.ShownDiagram().Drag;
    if (drag.SchussVisible) {
      const ItemRect& r = drag.Schuss;
      p.setPen(QPen(Qt::black, 1, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      // The half pixel puts the one-pixel pen on pixel centres. The band comes after the display
      // list, so it lies over the items.
      p.drawRect(QRectF((r.Left - target.originX) / tpp + 0.5, (r.Top - target.originY) / tpp + 0.5,
                        r.Width / tpp, r.Height / tpp));
    }
  }
  // Points on the drawing surface in twips.
  QPointF Twips(const QPointF& pos) const {
    // The inverse of the mapping in paintEvent. At 15 twips a pixel and zoom 2 a pixel is 7.5
    // twips, so x = 100 with DiagramLeft at -3000 gives 750 + 3000 = 3750.
    const double tpp = Tpp();
    const DiagramViewport& v = core_.ShownDiagram().View;
    return QPointF(pos.x() * tpp - v.DiagramLeft, pos.y() * tpp - v.DiagramTop);
  }
  void mousePressEvent(QMouseEvent* event) override {
    setFocus(Qt::MouseFocusReason);
    const QPointF t = Twips(event->position());
    const int button = ButtonMask(event->button());
    const int shift = ShiftMask(event->modifiers());
    // While a snapshot area is being selected no item is looked up, so a press on a box goes to
    // the surface like one on the background.
    const DiagramHit hit = core_.ShownDiagram().Drag.SnapshotSelecting
                               ? DiagramHit{}
                               : core_.ShownDiagram().HitTest(static_cast<std::int32_t>(t.x()),
                                                              static_cast<std::int32_t>(t.y()));
    menuItem_ = {};
    if (hit.index > 0) {
      // A left press on an item is reported twice, first for the item and then for the surface
      // below, in that order. A right press on an item stops after the first report and does not
      // set dragging_.
      core_.Item_MouseDown(hit.isLabel, hit.index, button);
      if (button == 2) {
        menuItem_ = hit;  // the menu shows on release, for the active item only
        return;
      }
    }
    core_.picDiagram_MouseDown(button, shift, t.x(), t.y());
    dragging_ = true;
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // Moves count only after a press that was passed on to the core.
    if (!dragging_ || event->buttons() == Qt::NoButton) return;
    const QPointF t = Twips(event->position());
    const int buttons = ButtonMask(event->buttons());
    if (!core_.ShownDiagram().Drag.SnapshotSelecting)
      setCursor(buttons == 2 ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
    core_.picDiagram_MouseMove(buttons, ShiftMask(event->modifiers()), t.x(), t.y());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPointF t = Twips(event->position());
    if (menuItem_.index > 0 && event->button() == Qt::RightButton) {
      // The item is the one pressed, wherever the pointer is now. It is cleared before the menu
      // opens, so a later release cannot open the menu again.
      const DiagramHit item = menuItem_;
      menuItem_ = {};
      if (core_.ShownDiagram().ContextMenuFor(item.isLabel, item.index))
        PopUpItemMenu(core_, this, event->globalPosition().toPoint());
      return;
    }
    // The release after a double click ends here: Qt delivers the second press as the double click
    // event, which does not set dragging_.
    if (!dragging_) return;
    dragging_ = false;
    unsetCursor();
    core_.picDiagram_MouseUp(ButtonMask(event->button()), ShiftMask(event->modifiers()), t.x(),
                             t.y());
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPointF t = Twips(event->position());
    // On an item the click belongs to the item; on the background it places the list entry.
    if (core_.ShownDiagram()
            .HitTest(static_cast<std::int32_t>(t.x()), static_cast<std::int32_t>(t.y()))
            .index > 0)
      return;
    // The second press of a double click records the place (some sources send no press).
    core_.picDiagram_MouseDown(1, ShiftMask(event->modifiers()), t.x(), t.y());
    core_.picDiagram_DblClick();
  }

  // Tab and Shift+Tab walk through the items; the menu key opens the active item's menu.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(e);
      // Caught here because QWidget::event uses Tab to change the focus before keyPressEvent is
      // reached. When FocusNextItem returns false the key goes on to Qt, and the focus can leave
      // the diagram.
      if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
          core_.FocusNextItem(key->key() == Qt::Key_Backtab))
        return true;
    }
    return QWidget::event(e);
  }
  // The menu key and Shift+F10 open the active item's context menu.
  static bool OpensMenu(const QKeyEvent* event) {
    return event->key() == Qt::Key_Menu ||
           (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (OpensMenu(event)) {
      OpenMenuForActiveItem();
      return;
    }
    keys_.Pressed(event);
    core_.Form_KeyDown(WindowsKeyCode(event), ShiftMask(event->modifiers()));
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    // Asked before the tests below, so that keys_ hears of each release, even one that is then
    // dropped. A negative result means no key-up is reported.
    const int shift = keys_.ShiftAtRelease(event);
    if (shift < 0 || event->isAutoRepeat() || OpensMenu(event)) return;
    core_.Form_KeyUp(WindowsKeyCode(event), shift);
  }
  void OpenMenuForActiveItem() {
    const Diagram& d = core_.ShownDiagram();
    const bool isLabel = !d.ActiveIsBox;
    const std::int32_t index = isLabel ? d.ActiveLabel : d.ActiveBox;
    if (index < 1) return;
    core_.Item_MouseDown(isLabel, index, 2);  // prepared afresh for the active item
    const ItemRect& r = isLabel ? static_cast<const ItemRect&>(d.Label(index)) : d.Box(index);
    const double tpp = Tpp();
    // The menu opens at the item's lower left corner. With Left 4500, DiagramLeft -3000 and 15
    // twips a pixel, that is x = 100 on the surface.
    const QPoint at(static_cast<int>((r.Left + d.View.DiagramLeft) / tpp),
                    static_cast<int>((r.Bottom() + d.View.DiagramTop) / tpp));
    PopUpItemMenu(core_, this, mapToGlobal(at));
  }
  // The wheel moves the diagram through its scroll bars (with Shift, or a sideways wheel,
  // horizontally); with Ctrl it zooms around the pointer, one step a notch.
  void wheelEvent(QWheelEvent* event) override {
    if (!(event->modifiers() & Qt::ControlModifier)) {
      wheel_(event);
      return;
    }
    event->accept();
    zoomDelta_ += event->angleDelta().y();
    // Fine wheels add up to whole notches: three turns of 50 make 150, which gives one step and
    // leaves 30. Division rounds towards zero, so turning back works alike, -150 giving -1 and
    // leaving -30.
    const int steps = zoomDelta_ / 120;
    if (steps == 0) return;
    zoomDelta_ -= steps * 120;
    const double tpp = tpp_();  // twips of the screen
    core_.Zoom_Wheel(steps, event->position().x() * tpp, event->position().y() * tpp);
  }

 private:
  DiagramPanelHost& core_;
  KeyChords& keys_;
  std::function<double()> tpp_;
  std::function<void(QWheelEvent*)> wheel_;
  DiagramHit menuItem_;  // the item a right button went down on
  // Set by a press passed to the core, cleared by the next release.
  bool dragging_ = false;
  int zoomDelta_ = 0;  // wheel turns with Ctrl short of a notch
};

// picNavigator: the whole diagram in miniature, with the visible part as a rectangle to drag.
class Navigator : public QWidget {
 public:
  Navigator(DiagramPanelHost& core, std::function<double()> tpp, std::function<void()> moved,
            QWidget* parent)
      : QWidget(parent), core_(core), tpp_(std::move(tpp)), moved_(std::move(moved)) {
    setObjectName("picNavigator");
    setFixedSize(96, 60);
    setToolTip("Drag the rectangle to move through the diagram");
    setCursor(Qt::SizeAllCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const UserSettings& s = core_.ShownSettings();
    p.fillRect(rect(), ColorToQt(s.ColorBack));
    const ItemRect& r = core_.ShownDiagram().View.Navigator;
    const double tpp = tpp_();
    // The rectangle is kept in screen twips relative to this widget, so the zoom plays no part
    // here.
    const QRectF shape(r.Left / tpp, r.Top / tpp, r.Width / tpp, r.Height / tpp);
    p.fillRect(shape, ColorToQt(s.ColorActive));
    p.setPen(ColorToQt(s.ColorFore));
    p.drawRect(shape.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
  void mousePressEvent(QMouseEvent* e) override {
    core_.ShownDiagram().picNavigator_MouseDown(e->position().x() * tpp_(),
                                                e->position().y() * tpp_());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // The first argument is true only while the left button alone is held.
    core_.ShownDiagram().picNavigator_MouseMove(
        e->buttons() == Qt::LeftButton, e->position().x() * tpp_(), e->position().y() * tpp_());
    // Runs the panel's Sync, so that the surface and the bars follow the drag.
    moved_();
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    core_.ShownDiagram().picNavigator_MouseUp();
    moved_();
  }

 private:
  DiagramPanelHost& core_;
  std::function<double()> tpp_;
  std::function<void()> moved_;
};

}  // namespace

DiagramPanel::DiagramPanel(DiagramPanelHost& core, QWidget* parent) : QWidget(parent), core_(core) {
  setObjectName("picFenster");
  // Asks the core at each call, so a changed screen scale takes effect without rebuilding the
  // children.
  auto tpp = [this] { return Tpp(); };
  surface_ = new DiagramSurface(
      core_, keys_, tpp,
      [this](QWheelEvent* event) {
        const bool sideways = event->modifiers() & Qt::ShiftModifier ||
                              std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y());
        // The bars are created further down; this runs only when a wheel event arrives, when both
        // exist.
        QScrollBar* bar = sideways ? hScroll_ : vScroll_;
        // If the wanted bar is hidden the other one is used, so a plain wheel still moves a
        // diagram that scrolls only sideways.
        if (!bar->isVisible()) bar = sideways ? vScroll_ : hScroll_;
        if (!bar->isVisible()) return;
        // Shift with an ordinary wheel leaves the x turn at 0, so the y turn is used. A turn of
        // 120 with the page step of 100 set below moves the bar by 120 * 100 / 240 = 50.
        const int delta = sideways && event->angleDelta().x() != 0 ? event->angleDelta().x()
                                                                   : event->angleDelta().y();
        // One notch (120) moves half a page; fine-grained wheels move less.
        bar->setValue(bar->value() - delta * bar->pageStep() / 240);
        event->accept();
      },
      this);
  navigator_ = new Navigator(
      core_, tpp, [this] { Sync(); }, this);
  QSizePolicy keep = navigator_->sizePolicy();
  // A layout holding the navigator keeps its place free when Sync hides it, so neighbouring
  // controls do not jump.
  keep.setRetainSizeWhenHidden(true);
  navigator_->setSizePolicy(keep);
  hScroll_ = new QScrollBar(Qt::Horizontal, this);
  hScroll_->setObjectName("HScroll");
  vScroll_ = new QScrollBar(Qt::Vertical, this);
  vScroll_->setObjectName("VScroll");
  for (QScrollBar* bar : {hScroll_, vScroll_}) {
    // The range is the same for any diagram size, so a bar's value is a position from 0 to 1000,
    // not a distance in twips.
    bar->setRange(0, 1000);
    bar->setSingleStep(10);
    bar->setPageStep(100);
    bar->hide();
    // Clicking a bar leaves the keyboard focus where it was.
    bar->setFocusPolicy(Qt::NoFocus);
  }
  connect(hScroll_, &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncing_) core_.HScroll_Change(value);
  });
  connect(vScroll_, &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncing_) core_.VScroll_Change(value);
  });
  setMinimumSize(120, 80);
}

double DiagramPanel::Tpp() const { return core_.TwipsPerPixel(); }

void DiagramPanel::resizeEvent(QResizeEvent*) {
  const double tpp = Tpp();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  DiagramViewport& v = core_.ShownDiagram().View;
  // The bar and navigator sizes go into the viewport before Form_Resize, so that they are current
  // when the core handles the new size. A bar of 17 pixels at 15 twips is 255.
  v.HScrollHeight = static_cast<std::int32_t>(std::lround(bar * tpp));
  v.VScrollWidth = v.HScrollHeight;
  const QSize nav = navigator_->size();
  v.NavigatorScaleWidth = static_cast<std::int32_t>(std::lround(nav.width() * tpp));
  v.NavigatorScaleHeight = static_cast<std::int32_t>(std::lround(nav.height() * tpp));
  core_.Form_Resize(static_cast<std::int32_t>(std::lround(width() * tpp)),
                    static_cast<std::int32_t>(std::lround(height() * tpp)));
  Sync();
}

void DiagramPanel::Sync() {
  const DiagramViewport& v = core_.ShownDiagram().View;
  // At zoom 2 and 15 screen twips a pixel, a FensterWidth of 4500 becomes 4500 / 7.5 = 600 pixels.
  const double tpp = Tpp() / v.Zoom;  // the viewport's sizes are in twips of the diagram
  const int w = static_cast<int>(std::lround(v.FensterWidth / tpp));
  const int h = static_cast<int>(std::lround(v.FensterHeight / tpp));
  surface_->setGeometry(0, 0, w, h);
  // setValue emits valueChanged at once; without this flag the core would be told to scroll to
  // values it has just supplied.
  syncing_ = true;
  // Each bar gets the strip the viewport leaves free along its edge of the panel.
  hScroll_->setGeometry(0, h, w, height() - h);
  hScroll_->setVisible(v.HScrollVisible);
  hScroll_->setValue(v.HScrollValue);
  vScroll_->setGeometry(w, 0, width() - w, h);
  vScroll_->setVisible(v.VScrollVisible);
  vScroll_->setValue(v.VScrollValue);
  syncing_ = false;
  navigator_->setVisible(v.NavigatorVisible);
  // Repaints are requested even if no geometry changed, since the contents may have. They run
  // later and read the core's state at that time.
  navigator_->update();
  surface_->update();
}

}  // namespace quorvel
