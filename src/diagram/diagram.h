// The diagram of the diagram tool: the box, label and link tables, the active item, placing,
// link routing, the view (extents, scroll bars, navigator) and the display list that is its
// only drawing output. The main window owns one; the Qt diagram widget paints its display list
// and forwards the user's events here.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "diagram/diagramtables.h"
#include "diagram/displaylist.h"
#include "diagram/layout.h"
#include "diagram/routegeometry.h"
#include "diagram/undo.h"
#include "part21/stepsession.h"
#include "platform/platform.h"
#include "settings/usersettings.h"

namespace quorvel {

// Gives a newly created link its label and tells whether the attribute behind it is mandatory.
class LinkLabelSource {
 public:
  virtual ~LinkLabelSource() = default;
  // True for a mandatory link; may add the link's label through Diagram::NeuesLabel.
  virtual bool LookupLinkLabel(std::int32_t fromBox, std::int32_t toBox) = 0;
};

// Until the label database is there: every link is mandatory and has no label.
class NoLinkLabels : public LinkLabelSource {
 public:
  bool LookupLinkLabel(std::int32_t, std::int32_t) override { return true; }
};

class NeighbourhoodDialog;

// Which links a neighbourhood follows from an instance: to the instances it refers to, to those
// referring to it, or both.
enum class Neighbours { Referred, Referring, Both };

// What the diagram's commands ask of the windows around it.
class DiagramHost {
 public:
  virtual ~DiagramHost() = default;
  // The label dialog frmLabel, modal: the text chosen, empty when cancelled.
  virtual std::string AskLabelText() { return {}; }
  // The link dialog frmEditLinks for the box, modal.
  virtual void EditLinks(std::int32_t /*sourceBox*/) {}
  // The diagnostic information window (Ctrl+Alt+T).
  virtual void ShowDiagnostics() {}
  // Copies the area picSchuss of the diagram to the clipboard.
  virtual void CopySnapshot() {}
  // The Add Neighbourhood dialog over its state, modal; applying it adds the boxes.
  virtual void AskNeighbourhood(NeighbourhoodDialog& /*dialog*/) {}
};

// The context menu mnuKontext as the last right-click prepared it. The Add sub-menus hold
// instance indexes and attribute numbers; their captions are made when they are shown.
struct ContextMenuState {
  std::set<std::string> hidden{"mnuEditAttribute",   "mnuKStrich0",         "mnuAddRelated",
                               "mnuAddRelating",     "mnuAddAttribute",     "mnuAddAllRelated",
                               "mnuAddAllRelating",  "mnuAddNeighbourhood"};
  bool Visible(const std::string& entry) const { return hidden.count(entry) == 0; }
  void Show(const std::string& entry, bool on) {
    on ? (void)hidden.erase(entry) : (void)hidden.insert(entry);
  }
  bool boldChecked = false;
  std::vector<std::int32_t> related;     // instances, in the record's order, duplicates kept
  std::vector<std::int32_t> relating;    // instances
  std::vector<std::int32_t> attributes;  // attribute numbers
};

// Interaction state of the surface: the drag start and the snapshot rubber band.
struct DragState {
  float DragStartLeft = 0, DragStartTop = 0, DragStartWidth = 0, DragStartHeight = 0;
  bool SnapshotSelecting = false;
  float SelectStartX = 0, SelectStartY = 0;
  bool SchussVisible = false;  // the rubber band shpSchuss
  ItemRect Schuss;
  ItemRect picSchuss;  // the area to copy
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
  std::int32_t DragStartX = 0, DragStartY = 0, DragStartLeft = 0, DragStartTop = 0;
  // The view's scale: screen pixels per pixel of the diagram (kMinZoom..kMaxZoom). The tables
  // stay in twips; the screen shows twips-per-pixel / Zoom twips per pixel, and every size
  // above (viewport, surface, extents, scroll positions) is in twips of the diagram. View state
  // only: neither kept in the diagram file nor a step nor a change.
  double Zoom = 1.0;
  // The room for the viewport and its bars as last resized, in twips of the screen (0: never).
  std::int32_t AreaWidth = 0;
  std::int32_t AreaHeight = 0;
};

inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 4.0;
// The zoom steps of Zoom In and Zoom Out and of the wheel with Ctrl.
inline constexpr double kZoomSteps[] = {0.25, 0.33, 0.5, 0.67, 0.75, 1.0,
                                        1.25, 1.5,  2.0, 3.0,  4.0};
// "100 %": the zoom as the status bar shows it.
std::string ZoomText(double zoom);

// What lies under a point of the drawing surface.
struct DiagramHit {
  bool isLabel = false;
  std::int32_t index = 0;  // 0 = nothing
};

class Diagram {
 public:
  Diagram(Platform& platform, StepSession& session, UserSettings& settings);
  Diagram(const Diagram&) = delete;
  Diagram& operator=(const Diagram&) = delete;

  // Tables, 1-based.
  std::int32_t BoxCount() const { return static_cast<std::int32_t>(boxes_.size()) - 1; }
  std::int32_t LabelCount() const { return static_cast<std::int32_t>(labels_.size()) - 1; }
  std::int32_t LinkCount() const { return static_cast<std::int32_t>(links_.size()) - 1; }
  DiagramBox& Box(std::int32_t i) { return boxes_[static_cast<std::size_t>(i)]; }
  const DiagramBox& Box(std::int32_t i) const { return boxes_[static_cast<std::size_t>(i)]; }
  DiagramLabel& Label(std::int32_t i) { return labels_[static_cast<std::size_t>(i)]; }
  const DiagramLabel& Label(std::int32_t i) const { return labels_[static_cast<std::size_t>(i)]; }
  LinkRecord& Link(std::int32_t i) { return links_[static_cast<std::size_t>(i)]; }
  const LinkRecord& Link(std::int32_t i) const { return links_[static_cast<std::size_t>(i)]; }
  // The diagram or its settings changed since it was last saved or loaded: every command that
  // changes the tables sets it, the shell clears it after a save or a load.
  bool Changed() const { return changed_; }
  // Clearing it marks the diagram as it is now as the saved one: undoing back to it clears it.
  void SetChanged(bool changed);

  // Undo and redo. A command that changes the diagram is one step between BeginStep and
  // EndStep; nested steps belong to the outermost one, and a step that changed nothing is not
  // kept. A drag is one step from the press to the release, keys one step per key release.
  void BeginStep(const std::string& name);
  void EndStep();
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  // "Undo Move", "Redo Add Related"; "Undo" and "Redo" when there is nothing.
  std::string UndoCaption() const;
  std::string RedoCaption() const;
  // Bring back the diagram before the last step (after the last undone step) and redraw it.
  void Undo();
  void Redo();
  const UndoHistory& History() const { return history_; }
  // A command's step for the scope: BeginStep on construction, EndStep on destruction.
  class Step {
   public:
    Step(Diagram& diagram, const std::string& name) : diagram_(diagram) {
      diagram_.BeginStep(name);
    }
    ~Step() { diagram_.EndStep(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    Diagram& diagram_;
  };
  DiagramState CaptureState() const;

  // The link from one box to another, 0 when there is none.
  std::int32_t FindLink(std::int32_t fromBox, std::int32_t toBox) const;

  std::int32_t ActiveBox = 0;
  std::int32_t ActiveLabel = 0;
  bool ActiveIsBox = true;
  double PlacePointX = 0;
  double PlacePointY = 0;
  std::int32_t DraggedBox = 0;
  GraphicSettings Graphics;
  std::string ListMode = "Alles";
  DiagramViewport View;
  DragState Drag;
  ContextMenuState Menu;
  LinkLabelSource* Labels;  // never null
  DiagramHost* Host;        // never null

  // Placing and sizing: at the place point, or at the free place nearest to it.
  void AddItemToDiagram(bool nearestFreePlace = false);
  // The grid point nearest to (x, y) where an item of the size overlaps no other box or label
  // (frames included): within the drawing surface where it has room, else anywhere within the
  // largest surface; the point itself on the grid when the diagram is full. The box `except`
  // does not count.
  TwipPoint NearestFreePlace(double x, double y, std::int32_t width, std::int32_t height,
                             std::int32_t except) const;
  void SizeBoxToText(ItemRect& item, std::string& itemText, const std::string& text);
  void ClearDiagram();
  // Appends a label with the text (a link's label), or with the text the label dialog gives
  // when the text is empty (a free label, which becomes the active item). Returns its index,
  // 0 when nothing was added.
  std::int32_t NeuesLabel(const std::string& text);

  // Links.
  void KästchenVerbinden(std::int32_t box, std::int32_t color);
  void LinkZeichnen(std::int32_t fromBox, std::int32_t toBox, std::int32_t color,
                    bool touchesDragged);
  void LinkLöschen(std::int32_t box);
  // The frame around an instance box, drawn in the colour (ColorBack erases it).
  void DrawFrame(std::int32_t box, std::int32_t color);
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
  // Zoom within kMinZoom..kMaxZoom around a point of the viewport, given in twips of the screen
  // from the viewport's top-left corner: the diagram's point under it stays there as nearly as
  // the scroll positions allow. Without a point, around the viewport's centre.
  void SetZoom(double zoom, double anchorX, double anchorY);
  void SetZoom(double zoom);
  // Some steps of kZoomSteps up (positive) or down from the zoom now.
  void ZoomStep(int steps, double anchorX, double anchorY);
  void ZoomStep(int steps);
  // The largest zoom within the limits (in whole percent) at which the viewport shows every box
  // and label without scroll bars; 100 % for an empty diagram.
  double FitZoom() const;
  // Zooms to FitZoom and scrolls to the diagram's top-left corner.
  void FitDiagram();

  // Item list (cmbEntityWahl) in the current ListMode, search, and activation by focus.
  void ListeUmschalten();
  void EntitySuchen();
  void txtEntity_GotFocus(std::int32_t index);
  void txtLabel_GotFocus(std::int32_t index);
  // Tab order through the boxes, then the labels; false when there is nothing to move to.
  bool FocusNextItem(bool backwards);

  // Mouse on the surface (button 1 left, 2 right; shift 1 Shift, 2 Ctrl, 4 Alt) and keys
  // (Windows key codes).
  void picDiagram_MouseDown(int button, int shift, double x, double y);
  void picDiagram_MouseMove(int button, int shift, double x, double y);
  void picDiagram_MouseUp(int button, int shift, double x, double y);
  // Places the list's entry at the point of the double click, then redraws everything.
  void picDiagram_DblClick();
  void Form_KeyDown(int keyCode, int shift);
  void Form_KeyUp(int keyCode, int shift);

  // Removing items.
  void HauWegDieScheisse();
  void RemoveActiveItem();

  // The context menu: prepared on a right-button press on an item, shown only for the active
  // item, its commands acting on the active item.
  void txtEntity_MouseDown(std::int32_t index, int button);
  void txtLabel_MouseDown(std::int32_t index, int button);
  bool ContextMenuFor(bool isLabel, std::int32_t index) const;
  std::string MenuEntryText(const std::string& subMenu, std::size_t entry) const;
  // The entry as the menu shows it: its strings decoded when the settings say so (the commands
  // take MenuEntryText, the list's own text).
  std::string MenuEntryCaption(const std::string& subMenu, std::size_t entry) const;
  // A box's text as it is shown: its strings decoded when the settings say so.
  std::string ShownBoxText(std::int32_t box) const;
  void mnuRelatedItem_Click(std::size_t entry);
  void mnuRelatingItem_Click(std::size_t entry);
  void mnuAttribut_Click(std::size_t entry);
  void mnuBoxFarbe_Click();
  void mnuEinzelBold_Click();
  void mnuEditEntity_Click();
  void mnuEditAttribute_Click();
  void mnuEditLabel_Click();
  void mnuEditLinks_Click();
  // Every instance the active box's instance refers to, or every one referring to it, that is
  // not on the diagram yet: one step.
  void mnuAddAllRelated_Click();
  void mnuAddAllRelating_Click();
  // The Add Neighbourhood dialog for the active box.
  void mnuAddNeighbourhood_Click();

  // Arrange Diagram: every box laid out in layers from referring to referred instances,
  // attribute boxes beside their instance box, on the grid and within the surface; link labels
  // put on their routes, free labels left alone. One step "Arrange". False when there was
  // nothing to arrange or the layout was refused (with a message); nothing moves then.
  bool ArrangeDiagram();
  // Growing a neighbourhood: the instances within `depth` links of the box's instance (in the
  // directions asked), nearest first, that no box shows yet, at most `cap` of them; every
  // instance once, and one instance name once.
  std::vector<std::int32_t> Neighbourhood(std::int32_t box, int depth, Neighbours which,
                                          std::size_t cap);
  // Adds the active box's neighbourhood as one step under the name: the new boxes at free
  // places around the active box, then laid out around it (only the new boxes move). Stops at
  // the diagram's limit of boxes with its message. Returns how many boxes were added.
  std::int32_t AddNeighbourhood(int depth, Neighbours which, std::size_t cap,
                                const std::string& stepName);
  // The input of a layout over the boxes (node k is boxes[k]): their sizes, each attribute box
  // beside its instance box, and the links among them.
  LayoutInput LayoutInputOf(const std::vector<std::int32_t>& boxes) const;
  // The rules a layout is fitted to the surface with: the grid when it is on, the room around
  // boxes and frames.
  FitRules ArrangeRules() const;

  // Calls from parsing: the tables start empty for a new instance table.
  void ResetTables();
  // Tables read from a file (element 0 of each unused); nothing is active afterwards.
  void RestoreTables(std::vector<DiagramBox> boxes, std::vector<DiagramLabel> labels,
                     std::vector<LinkRecord> links);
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
    std::int32_t index = 0;
  };

  void BringToFront(bool isLabel, std::int32_t index);
  void Activate(bool isLabel, std::int32_t index);
  ItemRect* ActiveItem();
  void AddFromMenu(const std::string& modeBefore, std::string caption, bool shortened);
  // Appends an instance box of the instance at (0, 0), sized to its text, without drawing it.
  std::int32_t AppendInstanceBox(std::int32_t instance);
  // Lays the boxes out around the box `centre`, which stays: each new box at its place in the
  // layout, or at the nearest free place where that is taken.
  void ArrangeAround(std::int32_t centre, const std::vector<std::int32_t>& added);
  // The labels of the links touching the boxes (every link when `all`) put on their routes.
  void PutLinkLabelsOnRoutes(const std::vector<std::int32_t>& boxes, bool all);
  void EraseBox(std::int32_t box);
  void DrawBox(std::int32_t box);
  std::int32_t Snap(double value) const;
  void StepListModeBack();
  void ShowPosition(const ItemRect& item);
  void RemoveHighlight();
  std::int32_t AppendBox();
  void ApplyState(DiagramState state);
  void ForgetHistory();
  void ClearDiagramTables();
  std::int32_t AppendLabel(const std::string& labelText, bool freeLabel);
  void CloseOpenSteps();
  bool RoomFor(std::size_t count, const char* what);
  // The name index depends on the instance table only, the box index on the boxes too.
  void EnsureInstanceIndexes();
  void BoxesChanged() { boxIndexesValid_ = false; }
  bool ShownOnDiagram(std::int32_t instance);  // by instance name, as the item list asks
  std::string InstanceEntry(std::int32_t instance) const;
  void NoteBox(std::int32_t box, int delta);
  void RebuildLinkIndex();
  static std::uint64_t PairKey(std::int32_t from, std::int32_t to) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
           static_cast<std::uint32_t>(to);
  }
  void RemoveLinkLabel(std::int32_t label);
  // Drawings on the surface: each link route and frame is one stroke, replaced when drawn again.
  std::int32_t BeginStroke(std::int32_t previous);
  void EndStroke(std::int32_t id);
  void KillStroke(std::int32_t& id);
  void ClearSurface();
  void CompactStrokes();
  std::pair<std::int32_t, std::int32_t> ItemsExtent() const;
  std::int32_t Px(double pixels) const;
  std::int32_t Py(double pixels) const;
  // The viewport's size at the zoom now from the room it has on the screen.
  void FitViewportToArea();
  // The bars' thickness in twips of the diagram at the zoom now.
  std::int32_t HBarTwips() const;
  std::int32_t VBarTwips() const;
  ListState& ItemList();

  Platform& platform_;
  StepSession& session_;
  UserSettings& settings_;
  NoLinkLabels noLabels_;
  DiagramHost noHost_;
  double tppX_ = 15;
  double tppY_ = 15;

  std::vector<DiagramBox> boxes_{1};
  std::vector<DiagramLabel> labels_{1};
  std::vector<LinkRecord> links_{1};
  std::unordered_map<std::uint64_t, std::int32_t> linkByPair_;
  std::vector<ItemRef> zOrder_;  // boxes and labels, bottom first

  // Per instance: boxes showing it; boxes showing an instance of its name (first record of
  // the name); its attribute boxes in increasing order.
  bool instanceIndexesValid_ = false;
  bool boxIndexesValid_ = false;
  std::vector<std::int32_t> boxesOfInstance_;
  std::vector<std::int32_t> boxesOfName_;
  std::vector<std::int32_t> firstOfName_;
  std::unordered_map<std::string, std::int32_t> instanceByName_;
  std::unordered_map<std::int32_t, std::vector<std::int32_t>> attributeBoxes_;

  std::vector<Stroke> strokes_;
  std::vector<DisplayItem> strokeItems_;
  std::size_t deadItems_ = 0;
  bool capacityWarned_ = false;
  bool changed_ = false;
  UndoHistory history_;
  int stepDepth_ = 0;
  std::string stepName_;
  DiagramState stepBefore_;
  bool dragStep_ = false;      // a mouse drag's step is open
  bool keyStep_ = false;       // a key's step is open until its release
  std::uint64_t version_ = 0;  // the edit the diagram is at; each kept step makes a new one
  std::uint64_t savedVersion_ = 0;
  std::uint64_t lastVersion_ = 0;
  DisplayList display_;
};

}  // namespace quorvel
