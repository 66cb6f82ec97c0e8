// Moving and resizing the active item with the mouse (computed from the drag start) and the
// arrow keys, the diagram's keyboard shortcuts, and the rubber band of a snapshot selection.
// While an item moves only its own links and frame are drawn again; a release redraws all.
#include <algorithm>
#include <cmath>

#include "diagram/diagram.h"

namespace quorvel {

namespace {

// The arrow keys run from Left (37) over Up and Right to Down (40).
constexpr int kLeft = 37, kRight = 39, kDown = 40;
constexpr int kDelete = 46, kBackspace = 8, kEnter = 13, kKeyT = 84, kKeyF = 70;

std::int32_t Nearest(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

// Whole twips within what 16 bits and the surface allow.
std::int32_t Position(double v) {
  return std::clamp(Nearest(std::clamp(v, -1e6, 1e6)), 0, kMaxTwips);
}

// A corner of the snapshot rubber band, which may lie outside the surface.
std::int32_t BandPosition(double v) {
  return Nearest(std::clamp(v, -1.0 * kMaxTwips, 2.0 * kMaxTwips));
}

}  // namespace

std::int32_t Diagram::Snap(double value) const {
  const double g = Graphics.GridWidth;
  if (g <= 0) return Nearest(value);
  return static_cast<std::int32_t>(std::nearbyint(value / g) * g);
}

ItemRect* Diagram::ActiveItem() {
  if (ActiveIsBox) return ActiveBox >= 1 && ActiveBox <= BoxCount() ? &Box(ActiveBox) : nullptr;
  return ActiveLabel >= 1 && ActiveLabel <= LabelCount() ? &Label(ActiveLabel) : nullptr;
}

// Erases the links and the frame of a box before it changes, and draws them after.
void Diagram::EraseBox(std::int32_t b) {
  KästchenVerbinden(b, settings_.ColorBack);
  if (!Box(b).BoxIsAttribute) DrawFrame(b, settings_.ColorBack);
}

void Diagram::DrawBox(std::int32_t b) {
  if (!Box(b).BoxIsAttribute) DrawFrame(b, Box(b).BoxForeColor);
  ShowPosition(Box(b));
  KästchenVerbinden(b, Box(b).BoxForeColor);
}

void Diagram::picDiagram_MouseDown(int button, int, double x, double y) {
  if (Drag.SnapshotSelecting) {
    Drag.SchussVisible = true;
    Drag.SelectStartX = static_cast<float>(x);
    Drag.SelectStartY = static_cast<float>(y);
    Drag.Schuss = {Position(x), Position(y), 0, 0};
    Drag.picSchuss.Left = Drag.Schuss.Left;
    Drag.picSchuss.Top = Drag.Schuss.Top;
    return;
  }
  PlacePointX = x;
  PlacePointY = y;
  if (const ItemRect* item = ActiveItem()) {
    // The whole drag is one step, kept at the release if it moved or sized anything.
    CloseOpenSteps();
    dragStep_ = true;
    BeginStep(button == 2 ? "Resize" : "Move");
    Drag.DragStartHeight = static_cast<float>(item->Height);
    Drag.DragStartWidth = static_cast<float>(item->Width);
    Drag.DragStartLeft = static_cast<float>(item->Left);
    Drag.DragStartTop = static_cast<float>(item->Top);
  }
}

void Diagram::picDiagram_MouseMove(int button, int shift, double x, double y) {
  if (Drag.SnapshotSelecting) {
    if (button != 1) return;
    // The band follows the mouse past the surface's left and top edges too, so that the
    // release clips it there instead of stretching it beyond where the drag began.
    const std::int32_t left = BandPosition(std::min<double>(x, Drag.SelectStartX));
    const std::int32_t top = BandPosition(std::min<double>(y, Drag.SelectStartY));
    Drag.Schuss.Left = left;
    Drag.Schuss.Width = BandPosition(std::max<double>(x, Drag.SelectStartX)) - left;
    Drag.Schuss.Top = top;
    Drag.Schuss.Height = BandPosition(std::max<double>(y, Drag.SelectStartY)) - top;
    return;
  }
  ItemRect* item = ActiveItem();
  if (!item || (button != 1 && button != 2)) return;
  const bool snap = shift != 1 && settings_.SnapToGrid;
  const bool move = button == 1;
  ItemRect next = *item;
  if (move) {
    const double left = x - PlacePointX + Drag.DragStartLeft;
    const double top = y - PlacePointY + Drag.DragStartTop;
    next.Left = left >= 0 ? Position(left) : 0;
    next.Top = top >= 0 ? Position(top) : 0;
    if (snap) next.Left = std::clamp(Snap(next.Left), 0, kMaxTwips);
    if (snap) next.Top = std::clamp(Snap(next.Top), 0, kMaxTwips);
  } else {
    // Past the left or top edge the item grows again: the size is the distance's absolute value.
    next.Width = Position(std::fabs(x - PlacePointX + Drag.DragStartWidth));
    next.Height = Position(std::fabs(y - PlacePointY + Drag.DragStartHeight));
    if (snap) next.Width = std::clamp(Snap(next.Width), 0, kMaxTwips);
    if (snap) next.Height = std::clamp(Snap(next.Height), 0, kMaxTwips);
  }
  if (!next.SamePlace(*item)) changed_ = true;

  if (ActiveIsBox) {
    if (move) DraggedBox = ActiveBox;
    EraseBox(ActiveBox);
    *item = next;
    DrawBox(ActiveBox);
  } else {
    if (move) DraggedBox = 0;
    *item = next;
    ShowPosition(*item);
  }
}

void Diagram::picDiagram_MouseUp(int, int, double, double) {
  if (Drag.SnapshotSelecting) {
    // The band as the last move left it; computing its corner back from the release point
    // gives the same unless the band was clipped to 16 bits.
    const ItemRect& band = Drag.Schuss;
    Drag.SchussVisible = false;
    Drag.picSchuss.Left = std::max(0, band.Left);
    Drag.picSchuss.Top = std::max(0, band.Top);
    const std::int32_t xr = std::min(View.DiagramWidth, band.Left + band.Width);
    const std::int32_t yb = std::min(View.DiagramHeight, band.Top + band.Height);
    Drag.picSchuss.Width = std::max(0, xr - Drag.picSchuss.Left);
    Drag.picSchuss.Height = std::max(0, yb - Drag.picSchuss.Top);
    Host->CopySnapshot();
    Drag.SnapshotSelecting = false;
  }
  if (dragStep_) {
    dragStep_ = false;
    EndStep();
  }
  MachMaFrisch();
}

void Diagram::picDiagram_DblClick() {
  // The double click's second press began a drag that ends with no release: it moved nothing.
  CloseOpenSteps();
  BeginStep("Add");
  AddItemToDiagram();
  EndStep();
  MachMaFrisch();
}

void Diagram::Form_KeyDown(int keyCode, int shift) {
  if (ActiveIsBox) {
    DraggedBox = ActiveBox;
    if (ActiveItem()) KästchenVerbinden(ActiveBox, settings_.ColorBack);
  } else {
    DraggedBox = 0;
  }
  ItemRect* item = ActiveItem();
  const bool arrow = keyCode >= kLeft && keyCode <= kDown;
  if (item && arrow && shift >= 0 && shift <= 3) {
    // Held down, the key repeats: its step ends at its release.
    if (!keyStep_) {
      keyStep_ = true;
      BeginStep(shift == 2 || shift == 3 ? "Resize" : "Move");
    }
    const ItemRect before = *item;
    if (ActiveIsBox && !Box(ActiveBox).BoxIsAttribute) DrawFrame(ActiveBox, settings_.ColorBack);
    const bool grid = settings_.SnapToGrid;
    const bool horizontal = keyCode == kLeft || keyCode == kRight;
    const bool grow = keyCode == kRight || keyCode == kDown;
    const std::int32_t g = Graphics.GridWidth;
    const std::int32_t pixel = horizontal ? Px(1) : Py(1);
    // Shift and Shift+Ctrl step by one pixel; grid steps land on grid lines.
    const bool size = shift == 2 || shift == 3;
    const bool gridStep = grid && (shift == 0 || shift == 2);
    std::int32_t& value =
        size ? (horizontal ? item->Width : item->Height) : (horizontal ? item->Left : item->Top);
    if (size) {
      value = gridStep ? Snap(value + (grow ? g : -g)) : value + (grow ? pixel : -pixel);
    } else if (grow) {
      value = gridStep ? Snap(value + g) : value + pixel;
    } else if (shift == 1) {
      value = value <= pixel ? 0 : value - pixel;
    } else {
      const std::int32_t v = gridStep ? Snap(value - g) : value - pixel;
      value = v < 1 ? 0 : v;
    }
    value = std::clamp(value, 0, kMaxTwips);
    if (!before.SamePlace(*item)) changed_ = true;
    if (ActiveIsBox) {
      if (!Box(ActiveBox).BoxIsAttribute) DrawFrame(ActiveBox, Box(ActiveBox).BoxForeColor);
    }
    ShowPosition(*item);
  }
  if (ActiveIsBox && ActiveItem()) KästchenVerbinden(ActiveBox, Box(ActiveBox).BoxForeColor);
}

void Diagram::Form_KeyUp(int keyCode, int shift) {
  if (keyStep_ && keyCode >= kLeft && keyCode <= kDown) {
    keyStep_ = false;
    EndStep();
  }
  if (keyCode == kDelete || keyCode == kBackspace) {
    if (session_.window.Button("RemoveEntity").enabled) HauWegDieScheisse();
  } else if (keyCode == kEnter && shift == 1) {
    PlacePointX = Nearest(View.FensterWidth) / 2 - View.DiagramLeft;
    PlacePointY = Nearest(View.FensterHeight) / 2 - View.DiagramTop;
    BeginStep("Add");
    AddItemToDiagram(true);
    EndStep();
  } else if (keyCode == kKeyT && shift == 6) {
    Host->ShowDiagnostics();
  } else if (keyCode == kKeyF && shift == 2) {
    EntitySuchen();
  }
  MachMaFrisch();
}

}  // namespace quorvel
