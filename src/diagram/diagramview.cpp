// The view of the diagram: the full redraw, the size of the drawing surface and the scroll bars,
// scrolling, the navigator, and the display list assembled from the surface's drawings, the
// pointers and the boxes and labels above them.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "diagram/diagram.h"
#include "part21/stringdecode.h"

namespace quorvel {

void Diagram::MachMaFrisch() {
  tppX_ = platform_.TwipsPerPixelX();
  tppY_ = platform_.TwipsPerPixelY();
  AdjustDiagramSize();
  ClearSurface();
  for (std::int32_t i = 1; i <= BoxCount(); ++i) {
    KästchenVerbinden(i, Box(i).BoxForeColor);
    if (!Box(i).BoxIsAttribute) DrawFrame(i, Box(i).BoxForeColor);
  }
  // Every link is drawn from both of its boxes; a box with a colour of its own draws its links
  // once more so that its colour wins over the default colour at the other end.
  for (std::int32_t i = 1; i <= BoxCount(); ++i)
    if (Box(i).BoxForeColor != settings_.ColorFore) KästchenVerbinden(i, Box(i).BoxForeColor);
}

// How far the items reach, with a margin of four pixels, within the surface.
std::pair<std::int32_t, std::int32_t> Diagram::ItemsExtent() const {
  std::int32_t x = 0, y = 0;
  for (std::int32_t i = 1; i <= BoxCount(); ++i) {
    x = std::max(x, Box(i).Right());
    y = std::max(y, Box(i).Bottom());
  }
  for (std::int32_t i = 1; i <= LabelCount(); ++i) {
    x = std::max(x, Label(i).Right());
    y = std::max(y, Label(i).Bottom());
  }
  return {std::min(x + Px(4), kMaxTwips), std::min(y + Py(4), kMaxTwips)};
}

void Diagram::AdjustDiagramSize() {
  DiagramViewport& v = View;
  std::tie(v.DiagramExtentX, v.DiagramExtentY) = ItemsExtent();

  v.DiagramWidth = std::max(v.DiagramExtentX, v.FensterWidth);
  v.DiagramHeight = std::max(v.DiagramExtentY, v.FensterHeight);

  // A bar that appears takes its room from the viewport, one that goes gives it back.
  const bool h = v.DiagramExtentX > v.FensterWidth;
  if (h != v.HScrollVisible) v.FensterHeight += h ? -HBarTwips() : HBarTwips();
  v.HScrollVisible = h;
  const bool vv = v.DiagramExtentY > v.FensterHeight;
  if (vv != v.VScrollVisible) v.FensterWidth += vv ? -VBarTwips() : VBarTwips();
  v.VScrollVisible = vv;
  v.FensterWidth = std::max(v.FensterWidth, 0);
  v.FensterHeight = std::max(v.FensterHeight, 0);

  ScrollDiagram();

  v.NavigatorVisible = v.HScrollVisible || v.VScrollVisible;
  if (v.NavigatorVisible && v.DiagramWidth > 0 && v.DiagramHeight > 0) {
    const double sw = v.NavigatorScaleWidth, sh = v.NavigatorScaleHeight;
    v.Navigator.Left = RoundTwips(-static_cast<double>(v.DiagramLeft) / v.DiagramWidth * sw);
    v.Navigator.Top = RoundTwips(-static_cast<double>(v.DiagramTop) / v.DiagramHeight * sh);
    v.Navigator.Width = RoundTwips(static_cast<double>(v.FensterWidth) / v.DiagramWidth * sw);
    v.Navigator.Height = RoundTwips(static_cast<double>(v.FensterHeight) / v.DiagramHeight * sh);
  }
}

void Diagram::ScrollDiagram() {
  DiagramViewport& v = View;
  v.DiagramLeft = v.FensterWidth <= v.DiagramExtentX
                      ? RoundTwips(-(v.DiagramExtentX - v.FensterWidth) * v.HScrollValue / 1000.0)
                      : 0;
  v.DiagramTop = v.FensterHeight <= v.DiagramExtentY
                     ? RoundTwips(-(v.DiagramExtentY - v.FensterHeight) * v.VScrollValue / 1000.0)
                     : 0;
}

void Diagram::ViewportAreaResized(std::int32_t width, std::int32_t height) {
  if (width <= 0) return;  // minimised
  View.AreaWidth = width;
  View.AreaHeight = std::max(0, height);
  FitViewportToArea();
  AdjustDiagramSize();
}

std::int32_t Diagram::HBarTwips() const { return RoundTwips(View.HScrollHeight / View.Zoom); }
std::int32_t Diagram::VBarTwips() const { return RoundTwips(View.VScrollWidth / View.Zoom); }

void Diagram::FitViewportToArea() {
  DiagramViewport& v = View;
  v.FensterWidth =
      std::max(0, RoundTwips(v.AreaWidth / v.Zoom) - (v.VScrollVisible ? VBarTwips() : 0));
  v.FensterHeight =
      std::max(0, RoundTwips(v.AreaHeight / v.Zoom) - (v.HScrollVisible ? HBarTwips() : 0));
}

// ---- zoom ----

std::string ZoomText(double zoom) {
  return std::to_string(static_cast<int>(std::lround(zoom * 100))) + " %";
}

void Diagram::SetZoom(double zoom, double anchorX, double anchorY) {
  DiagramViewport& v = View;
  if (!std::isfinite(zoom)) return;
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  // The room on the screen; a viewport sized directly (never resized) gives its own.
  if (v.AreaWidth <= 0) {
    v.AreaWidth = RoundTwips((v.FensterWidth + (v.VScrollVisible ? VBarTwips() : 0)) * v.Zoom);
    v.AreaHeight = RoundTwips((v.FensterHeight + (v.HScrollVisible ? HBarTwips() : 0)) * v.Zoom);
  }
  // The diagram's point under the anchor, in twips of the diagram.
  const double pointX = anchorX / v.Zoom - v.DiagramLeft;
  const double pointY = anchorY / v.Zoom - v.DiagramTop;
  v.Zoom = zoom;
  FitViewportToArea();
  AdjustDiagramSize();
  // Scrolled so that the point comes back under the anchor.
  const double hiddenX = v.DiagramExtentX - v.FensterWidth;
  const double hiddenY = v.DiagramExtentY - v.FensterHeight;
  const double pastX = pointX - anchorX / zoom, pastY = pointY - anchorY / zoom;
  v.HScrollValue = hiddenX > 0 ? std::clamp(RoundTwips(1000.0 * pastX / hiddenX), 0, 1000) : 0;
  v.VScrollValue = hiddenY > 0 ? std::clamp(RoundTwips(1000.0 * pastY / hiddenY), 0, 1000) : 0;
  AdjustDiagramSize();
  session_.window.panels["Zoom"] = ZoomText(zoom);
}

void Diagram::SetZoom(double zoom) {
  // The viewport's centre, in twips of the screen.
  SetZoom(zoom, View.FensterWidth * View.Zoom / 2, View.FensterHeight * View.Zoom / 2);
}

void Diagram::ZoomStep(int steps, double anchorX, double anchorY) {
  double zoom = View.Zoom;
  // A zoom between two steps (a fitted one) goes to the next step in the direction.
  for (; steps > 0; --steps) {
    const double* next = std::find_if(std::begin(kZoomSteps), std::end(kZoomSteps),
                                      [&](double s) { return s > zoom + 1e-6; });
    if (next == std::end(kZoomSteps)) break;
    zoom = *next;
  }
  for (; steps < 0; ++steps) {
    const double* next = std::find_if(std::rbegin(kZoomSteps), std::rend(kZoomSteps),
                                      [&](double s) { return s < zoom - 1e-6; })
                             .base();
    if (next == std::begin(kZoomSteps)) break;
    zoom = *(next - 1);
  }
  SetZoom(zoom, anchorX, anchorY);
}

void Diagram::ZoomStep(int steps) {
  ZoomStep(steps, View.FensterWidth * View.Zoom / 2, View.FensterHeight * View.Zoom / 2);
}

double Diagram::FitZoom() const {
  const DiagramViewport& v = View;
  if (BoxCount() + LabelCount() == 0) return 1.0;
  // The extent as AdjustDiagramSize makes it; the room without bars.
  const auto extent = ItemsExtent();
  const double extentX = extent.first, extentY = extent.second;
  const double areaX = v.AreaWidth > 0 ? v.AreaWidth
                                       : (v.FensterWidth + (v.VScrollVisible ? VBarTwips() : 0)) *
                                             v.Zoom;
  const double areaY = v.AreaHeight > 0
                           ? v.AreaHeight
                           : (v.FensterHeight + (v.HScrollVisible ? HBarTwips() : 0)) * v.Zoom;
  const double fit = std::min(areaX / std::max(1.0, extentX), areaY / std::max(1.0, extentY));
  return std::clamp(std::floor(fit * 100 + 1e-9) / 100, kMinZoom, kMaxZoom);
}

void Diagram::FitDiagram() {
  SetZoom(FitZoom(), 0, 0);
  // At the smallest zoom a big diagram may still need the bars: its top-left corner shows.
  View.HScrollValue = 0;
  View.VScrollValue = 0;
  AdjustDiagramSize();
}

void Diagram::HScroll_Change(int value) {
  View.HScrollValue = std::clamp(value, 0, 1000);
  if (!View.NavigatorDragging) MachMaFrisch();
}

void Diagram::VScroll_Change(int value) {
  View.VScrollValue = std::clamp(value, 0, 1000);
  if (!View.NavigatorDragging) MachMaFrisch();
}

void Diagram::picNavigator_MouseDown(double x, double y) {
  View.DragStartX = RoundTwips(std::clamp(x, -1e6, 1e6));
  View.DragStartY = RoundTwips(std::clamp(y, -1e6, 1e6));
  View.DragStartLeft = View.Navigator.Left;
  View.DragStartTop = View.Navigator.Top;
  View.NavigatorDragging = true;
}

void Diagram::picNavigator_MouseMove(bool leftButtonOnly, double x, double y) {
  if (!leftButtonOnly || !View.NavigatorDragging) return;
  DiagramViewport& v = View;
  const std::int32_t maxX = v.NavigatorScaleWidth - v.Navigator.Width;
  const std::int32_t maxY = v.NavigatorScaleHeight - v.Navigator.Height;
  std::int32_t left = RoundTwips(v.DragStartLeft + x - v.DragStartX);
  std::int32_t top = RoundTwips(v.DragStartTop + y - v.DragStartY);
  if (left + v.Navigator.Width >= v.NavigatorScaleWidth) left = maxX;
  if (left < 0) left = 0;
  if (top + v.Navigator.Height >= v.NavigatorScaleHeight) top = maxY;
  if (top < 0) top = 0;
  v.Navigator.Left = left;
  v.Navigator.Top = top;
  v.HScrollValue = maxX < 1 ? 0 : std::clamp(RoundTwips(1000.0 * left / maxX), 0, 1000);
  v.VScrollValue = maxY < 1 ? 0 : std::clamp(RoundTwips(1000.0 * top / maxY), 0, 1000);
  ScrollDiagram();
}

void Diagram::picNavigator_MouseUp() { View.NavigatorDragging = false; }

const DisplayList& Diagram::Display() {
  DisplayList& d = display_;
  d.background = settings_.ColorBack;
  d.width = std::max(View.DiagramWidth, View.DiagramExtentX);
  d.height = std::max(View.DiagramHeight, View.DiagramExtentY);
  d.twipsPerPixelX = tppX_;
  d.twipsPerPixelY = tppY_;
  d.entityFont = settings_.FontEntity;
  d.labelFont = settings_.FontLabel;
  d.items.clear();
  d.items.reserve(strokeItems_.size() - deadItems_ + links_.size() + zOrder_.size());

  for (const Stroke& s : strokes_)
    if (s.alive)
      d.items.insert(d.items.end(), strokeItems_.begin() + s.begin,
                     strokeItems_.begin() + s.begin + s.count);

  for (std::int32_t i = 1; i <= LinkCount(); ++i) {
    const PointerShape& p = Link(i).Pointer;
    if (!p.Visible) continue;
    DisplayItem& item = d.items.emplace_back();
    item.kind = DrawKind::Ellipse;
    item.width = p.BorderWidth;
    item.color = p.BorderColor;
    item.fill = p.FillColor;
    item.x1 = p.Left;
    item.y1 = p.Top;
    item.x2 = p.Right();
    item.y2 = p.Bottom();
  }

  std::string decoded;  // a box's text with its strings decoded, when the settings say so
  for (const ItemRef& ref : zOrder_) {
    DisplayItem& item = d.items.emplace_back();
    const bool active = ref.isLabel ? !ActiveIsBox && ActiveLabel == ref.index
                                    : ActiveIsBox && ActiveBox == ref.index;
    item.fill = active ? settings_.ColorActive : settings_.ColorBack;
    item.index = ref.index;
    const ItemRect* r = nullptr;
    if (ref.isLabel) {
      const DiagramLabel& l = Label(ref.index);
      item.kind = DrawKind::Label;
      item.font = FontRole::Label;
      item.bold = l.LabelBold;
      item.color = l.LabelForeColor;
      item.text = l.Text;
      r = &l;
    } else {
      const DiagramBox& b = Box(ref.index);
      item.kind = DrawKind::Box;
      item.font = FontRole::Entity;
      item.bold = b.BoxBold;
      item.joinedText = !b.BoxIsAttribute;
      item.color = b.BoxForeColor;
      // What is drawn; the box keeps the file's text.
      if (settings_.ShowDecodedStrings) {
        item.text = DecodeStrings(b.Text, decoded);
      } else {
        item.text = b.Text;
      }
      r = &b;
    }
    item.x1 = r->Left;
    item.y1 = r->Top;
    item.x2 = r->Right();
    item.y2 = r->Bottom();
  }
  return d;
}

}  // namespace quorvel
