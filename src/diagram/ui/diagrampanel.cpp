#include "diagram/ui/diagrampanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <cmath>
#include <functional>

#include "diagram/ui/displaylistpainter.h"
#include "shell/frmhaupt.h"

namespace quorvel {

namespace {

// picDiagram as seen through picFenster: the part of the drawing surface that is scrolled in.
class DiagramSurface : public QWidget {
 public:
  DiagramSurface(frmHaupt& core, std::function<double()> tpp,
                 std::function<void(QWheelEvent*)> wheel, QWidget* parent)
      : QWidget(parent), core_(core), tpp_(std::move(tpp)), wheel_(std::move(wheel)) {
    setObjectName("picDiagram");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName("Diagram");
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    const double tpp = tpp_();
    const DiagramViewport& v = core_.diagram.View;
    PaintTarget target;
    target.scale = 1.0 / tpp;
    target.originX = -v.DiagramLeft;
    target.originY = -v.DiagramTop;
    const QRectF dirty = QRectF(event->rect());
    target.visibleTwips =
        QRectF(target.originX + dirty.left() * tpp, target.originY + dirty.top() * tpp,
               dirty.width() * tpp, dirty.height() * tpp);
    p.setClipRect(event->rect());
    PaintDisplayList(p, core_.diagram.Display(), target);
  }
  // Points on the drawing surface in twips.
  QPointF Twips(const QPointF& pos) const {
    const double tpp = tpp_();
    const DiagramViewport& v = core_.diagram.View;
    return QPointF(pos.x() * tpp - v.DiagramLeft, pos.y() * tpp - v.DiagramTop);
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPointF t = Twips(event->position());
    core_.picDiagram_MouseDown(t.x(), t.y());
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPointF t = Twips(event->position());
    core_.picDiagram_MouseDown(t.x(), t.y());
    core_.picDiagram_DblClick();
  }
  // The wheel moves the diagram through its scroll bars (with Shift, or a sideways wheel,
  // horizontally).
  void wheelEvent(QWheelEvent* event) override { wheel_(event); }

 private:
  frmHaupt& core_;
  std::function<double()> tpp_;
  std::function<void(QWheelEvent*)> wheel_;
};

// picNavigator: the whole diagram in miniature, with the visible part as a rectangle to drag.
class Navigator : public QWidget {
 public:
  Navigator(frmHaupt& core, std::function<double()> tpp, std::function<void()> moved,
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
    const UserSettings& s = core_.settings;
    p.fillRect(rect(), ColorToQt(s.ColorBack));
    const ItemRect& r = core_.diagram.View.Navigator;
    const double tpp = tpp_();
    const QRectF shape(r.Left / tpp, r.Top / tpp, r.Width / tpp, r.Height / tpp);
    p.fillRect(shape, ColorToQt(s.ColorActive));
    p.setPen(ColorToQt(s.ColorFore));
    p.drawRect(shape.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
  void mousePressEvent(QMouseEvent* e) override {
    core_.diagram.picNavigator_MouseDown(e->position().x() * tpp_(), e->position().y() * tpp_());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    core_.diagram.picNavigator_MouseMove(e->buttons() == Qt::LeftButton, e->position().x() * tpp_(),
                                         e->position().y() * tpp_());
    moved_();
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    core_.diagram.picNavigator_MouseUp();
    moved_();
  }

 private:
  frmHaupt& core_;
  std::function<double()> tpp_;
  std::function<void()> moved_;
};

}  // namespace

DiagramPanel::DiagramPanel(frmHaupt& core, QWidget* parent) : QWidget(parent), core_(core) {
  setObjectName("picFenster");
  auto tpp = [this] { return Tpp(); };
  surface_ = new DiagramSurface(
      core_, tpp,
      [this](QWheelEvent* event) {
        const bool sideways = event->modifiers() & Qt::ShiftModifier ||
                              std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y());
        QScrollBar* bar = sideways ? hScroll_ : vScroll_;
        if (!bar->isVisible()) bar = sideways ? vScroll_ : hScroll_;
        if (!bar->isVisible()) return;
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
  keep.setRetainSizeWhenHidden(true);
  navigator_->setSizePolicy(keep);
  hScroll_ = new QScrollBar(Qt::Horizontal, this);
  hScroll_->setObjectName("HScroll");
  vScroll_ = new QScrollBar(Qt::Vertical, this);
  vScroll_->setObjectName("VScroll");
  for (QScrollBar* bar : {hScroll_, vScroll_}) {
    bar->setRange(0, 1000);
    bar->setSingleStep(10);
    bar->setPageStep(100);
    bar->hide();
  }
  connect(hScroll_, &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncing_) core_.HScroll_Change(value);
  });
  connect(vScroll_, &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncing_) core_.VScroll_Change(value);
  });
  setMinimumSize(120, 80);
}

double DiagramPanel::Tpp() const { return core_.platform.TwipsPerPixelX(); }

void DiagramPanel::resizeEvent(QResizeEvent*) {
  const double tpp = Tpp();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  DiagramViewport& v = core_.diagram.View;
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
  const double tpp = Tpp();
  const DiagramViewport& v = core_.diagram.View;
  const int w = static_cast<int>(std::lround(v.FensterWidth / tpp));
  const int h = static_cast<int>(std::lround(v.FensterHeight / tpp));
  surface_->setGeometry(0, 0, w, h);
  syncing_ = true;
  hScroll_->setGeometry(0, h, w, height() - h);
  hScroll_->setVisible(v.HScrollVisible);
  hScroll_->setValue(v.HScrollValue);
  vScroll_->setGeometry(w, 0, width() - w, h);
  vScroll_->setVisible(v.VScrollVisible);
  vScroll_->setValue(v.VScrollValue);
  syncing_ = false;
  navigator_->setVisible(v.NavigatorVisible);
  navigator_->update();
  surface_->update();
}

}  // namespace quorvel
