// The diagram of the diagram tool: the box, label and link tables, the active item, placing,
// link routing, the view (extents, scroll bars, navigator) and the display list that is its
// only drawing output. The main window owns one; the Qt diagram widget paints its display list
// and forwards the user's events here.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "diagram/diagramtables.h"
#include "diagram/displaylist.h"
#include "diagram/routegeometry.h"
#include "part21/stepsession.h"
#include "platform/platform.h"
#include "shell/usersettings.h"

namespace quorvel {

// Gives a newly created link its label and tells whether the attribute behind it is mandatory.
class LinkLabelSource {
 public:
  virtual ~LinkLabelSource() = default;
  // True for a mandatory link; may add the link's label through Diagram::NeuesLabel.
  virtual bool LookupLinkLabel(std::int16_t fromBox, std::int16_t toBox) = 0;
};

// Until the label database is there: every link is mandatory and has no label.
class NoLinkLabels : public LinkLabelSource {
 public:
  bool LookupLinkLabel(std::int16_t, std::int16_t) override { return true; }
};

// The viewport picFenster, the drawing surface picDiagram inside it, the scroll bars and the
// navigator, all in twips (the navigator in its own scale units).
struct DiagramViewport {
  std::int32_t FensterWidth = 0;
  std::int32_t FensterHeight = 0;
  std::int32_t DiagramLeft = 0;  // picDiagram inside picFenster, 0 or negative
  std::int32_t DiagramTop = 0;
  std::int32_t DiagramWidth = 0;
  std::int32_t DiagramHeight = 0;
  std::int32_t DiagramExtentX = 0;
  std::int32_t DiagramExtentY = 0;
  bool HScrollVisible = false;
  bool VScrollVisible = false;
  int HScrollValue = 0;  // 0..1000: thousandths of the hidden width scrolled past
  int VScrollValue = 0;
  std::int32_t HScrollHeight = 255;  // thickness of the bars
  std::int32_t VScrollWidth = 255;
  bool NavigatorVisible = false;
  std::int32_t NavigatorScaleWidth = 1500;
  std::int32_t NavigatorScaleHeight = 900;
  ItemRect Navigator;  // shpNavigator
  bool NavigatorDragging = false;
  std::int16_t DragStartX = 0, DragStartY = 0, DragStartLeft = 0, DragStartTop = 0;
};

// What lies under a point of the drawing surface.
struct DiagramHit {
  bool isLabel = false;
  std::int16_t index = 0;  // 0 = nothing
};

class Diagram {
 public:
  Diagram(Platform& platform, StepSession& session, UserSettings& settings);
  Diagram(const Diagram&) = delete;
  Diagram& operator=(const Diagram&) = delete;

  // Tables, 1-based.
  std::int16_t BoxCount() const { return static_cast<std::int16_t>(boxes_.size() - 1); }
  std::int16_t LabelCount() const { return static_cast<std::int16_t>(labels_.size() - 1); }
  std::int16_t LinkCount() const { return static_cast<std::int16_t>(links_.size() - 1); }
  DiagramBox& Box(std::int32_t i) { return boxes_[static_cast<std::size_t>(i)]; }
  const DiagramBox& Box(std::int32_t i) const { return boxes_[static_cast<std::size_t>(i)]; }
  DiagramLabel& Label(std::int32_t i) { return labels_[static_cast<std::size_t>(i)]; }
  const DiagramLabel& Label(std::int32_t i) const { return labels_[static_cast<std::size_t>(i)]; }
  LinkRecord& Link(std::int32_t i) { return links_[static_cast<std::size_t>(i)]; }
  const LinkRecord& Link(std::int32_t i) const { return links_[static_cast<std::size_t>(i)]; }
  // The link from one box to another, 0 when there is none.
  std::int16_t FindLink(std::int16_t fromBox, std::int16_t toBox) const;

  std::int16_t ActiveBox = 0;
  std::int16_t ActiveLabel = 0;
  bool ActiveIsBox = true;
  double PlacePointX = 0;
  double PlacePointY = 0;
  std::int16_t DraggedBox = 0;
  GraphicSettings Graphics;
  std::string ListMode = "Alles";
  DiagramViewport View;
  LinkLabelSource* Labels;  // never null

  // Placing and sizing.
  void AddItemToDiagram();
  void SizeBoxToText(ItemRect& item, std::string& itemText, const std::string& text);
  void ClearDiagram();
  // Appends a label with the text; a free label becomes the active item. Returns its index,
  // 0 when the text is empty or the table is full.
  std::int16_t NeuesLabel(const std::string& text, bool freeLabel = false);

  // Links.
  void KästchenVerbinden(std::int16_t box, std::int32_t color);
  void LinkZeichnen(std::int16_t fromBox, std::int16_t toBox, std::int32_t color,
                    bool touchesDragged);
  void LinkLöschen(std::int16_t box);
  // The frame around an instance box, drawn in the colour (ColorBack erases it).
  void DrawFrame(std::int16_t box, std::int32_t color);
  // The geometry a link would be drawn with now.
  LinkRoute RouteOf(const LinkRecord& link) const;

  // View.
  void MachMaFrisch();
  void AdjustDiagramSize();
  void ScrollDiagram();
  // The space for the viewport and its scroll bars changed (the window was resized).
  void ViewportAreaResized(std::int32_t width, std::int32_t height);
  void HScroll_Change(int value);
  void VScroll_Change(int value);
  void picNavigator_MouseDown(double x, double y);
  void picNavigator_MouseMove(bool leftButtonOnly, double x, double y);
  void picNavigator_MouseUp();

  // Item list (cmbEntityWahl) in the current ListMode.
  void ListeUmschalten();

  // Calls from parsing: the tables start empty for a new instance table.
  void ResetTables();
  void InstanceTableReplaced();

  // The item under a point of the drawing surface, topmost first.
  DiagramHit HitTest(std::int32_t x, std::int32_t y) const;
  // "X:.. Y:.. W:.. H:.." in pixels, for the status bar.
  std::string PositionText(const ItemRect& item);
  // Everything visible, in painting order.
  const DisplayList& Display();

 private:
  struct Stroke {
    std::uint32_t begin = 0;
    std::uint32_t count = 0;
    bool alive = false;
  };
  struct ItemRef {
    bool isLabel = false;
    std::int16_t index = 0;
  };

  void BringToFront(bool isLabel, std::int16_t index);
  void ShowPosition(const ItemRect& item);
  void RemoveHighlight();
  std::int16_t AppendBox();
  bool RoomFor(std::size_t count, const char* what);
  void EnsureInstanceIndexes();
  bool ShownOnDiagram(std::int32_t instance);  // by instance name, as the item list asks
  std::string InstanceEntry(std::int32_t instance) const;
  void NoteBox(std::int16_t box, int delta);
  void RebuildLinkIndex();
  static std::uint32_t PairKey(std::int16_t from, std::int16_t to) {
    return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(from)) << 16) |
           static_cast<std::uint16_t>(to);
  }
  void RemoveLinkLabel(std::int16_t label);
  // Drawings on the surface: each link route and frame is one stroke, replaced when drawn again.
  std::int32_t BeginStroke(std::int32_t previous);
  void EndStroke(std::int32_t id);
  void KillStroke(std::int32_t& id);
  void ClearSurface();
  void CompactStrokes();
  std::int32_t Px(double pixels) const;
  std::int32_t Py(double pixels) const;
  ListState& ItemList();

  Platform& platform_;
  StepSession& session_;
  UserSettings& settings_;
  NoLinkLabels noLabels_;
  double tppX_ = 15;
  double tppY_ = 15;

  std::vector<DiagramBox> boxes_{1};
  std::vector<DiagramLabel> labels_{1};
  std::vector<LinkRecord> links_{1};
  std::unordered_map<std::uint32_t, std::int16_t> linkByPair_;
  std::vector<ItemRef> zOrder_;  // boxes and labels, bottom first

  // Per instance: boxes showing it; boxes showing an instance of its name (first record of
  // the name); its attribute boxes in increasing order.
  bool instanceIndexesValid_ = false;
  std::vector<std::int16_t> boxesOfInstance_;
  std::vector<std::int16_t> boxesOfName_;
  std::vector<std::int32_t> firstOfName_;
  std::unordered_map<std::string, std::int32_t> instanceByName_;
  std::unordered_map<std::int32_t, std::vector<std::int16_t>> attributeBoxes_;

  std::vector<Stroke> strokes_;
  std::vector<DisplayItem> strokeItems_;
  std::size_t deadItems_ = 0;
  bool capacityWarned_ = false;
  DisplayList display_;
};

}  // namespace quorvel
