// The diagram's tables and the operations that fill and empty them: placing the selected list
// entry, sizing items to their text, new labels, clearing, and the indexes that let a redraw
// find a box's instance and a link's record without scanning whole tables.
#include "diagram/diagram.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

// Goes from left to right and does not look again at text it has put in, so replacing "_" by "_ "
// comes to an end: "A_B_C" gives "A_ B_ C". The text searched for must not be empty, or pos would
// never advance.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t pos = 0;
  for (std::size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size())
    out.append(text, pos, hit - pos).append(to);
  out.append(text, pos, std::string::npos);
  return out;
}

// Limited twice: the inner clamp brings the value into the range of a 32-bit integer before it is
// rounded, the outer one onto the largest surface. A position of -20 becomes 0.
std::int32_t ClampTwips(double v) {
  return std::clamp<std::int32_t>(RoundTwips(std::clamp(v, -1e9, 1e9)), 0, kMaxTwips);
}

}  // namespace

// Labels and Host start at the object's own do-nothing members, so they can be called before the
// window sets its own. Such pointers into the object itself would be wrong in a copy.
Diagram::Diagram(Platform& platform, StepSession& session, UserSettings& settings)
    : Labels(&noLabels_),
      Host(&noHost_),
      platform_(platform),
      session_(session),
      settings_(settings) {
  tppX_ = platform_.TwipsPerPixelX();
  tppY_ = platform_.TwipsPerPixelY();
}

// At 15 twips per pixel, 10 pixels give 150 twips. Both directions have their own factor, so
// widths go through Px and heights through Py.
std::int32_t Diagram::Px(double pixels) const { return RoundTwips(pixels * tppX_); }
std::int32_t Diagram::Py(double pixels) const { return RoundTwips(pixels * tppY_); }

ListState& Diagram::ItemList() { return session_.window.lists["cmbEntityWahl"]; }

// The pair has a direction: a link from 2 to 5 is not found as one from 5 to 2. Zero can mean none
// because links are numbered from 1.
std::int32_t Diagram::FindLink(std::int32_t fromBox, std::int32_t toBox) const {
  const auto it = linkByPair_.find(PairKey(fromBox, toBox));
  return it == linkByPair_.end() ? 0 : it->second;
}

// ---- instance indexes ----

void Diagram::InstanceTableReplaced() {
  // Only marks both indexes as stale; the next EnsureInstanceIndexes rebuilds them, so several
  // replacements in a row cost one rebuild.
  instanceIndexesValid_ = false;
  boxIndexesValid_ = false;
}

// Rebuilds what is stale, the names first because the box counts are kept under them. The vectors
// have one element more than the table has instances, as instances count from 1 and element 0
// stays unused.
void Diagram::EnsureInstanceIndexes() {
  const InstanceTable& table = session_.table;
  const std::int32_t n = table.Size();
  if (!instanceIndexesValid_) {
    firstOfName_.assign(static_cast<std::size_t>(n) + 1, 0);
    instanceByName_.clear();
    instanceByName_.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 1; i <= n; ++i) {
      // emplace keeps the entry that is there, so a repeated name stays with its first record:
      // when records 3 and 7 share a name, firstOfName_ is 3 for both.
      const auto [it, added] = instanceByName_.emplace(table[i].EntityNr(), i);
      firstOfName_[static_cast<std::size_t>(i)] = it->second;
    }
    instanceIndexesValid_ = true;
    // The counts are sized to the table and filed under first records, so they cannot outlive the
    // name index they were built with.
    boxIndexesValid_ = false;
  }
  if (!boxIndexesValid_) {
    boxesOfInstance_.assign(static_cast<std::size_t>(n) + 1, 0);
    boxesOfName_.assign(static_cast<std::size_t>(n) + 1, 0);
    attributeBoxes_.clear();
    // Set before the loop because NoteBox does nothing while the flag is false; set after it, all
    // counts would stay zero.
    boxIndexesValid_ = true;
    for (std::int32_t b = 1; b <= BoxCount(); ++b) NoteBox(b, +1);
  }
}

// Counts box b into (delta +1) or out of (-1) the per-instance indexes.
void Diagram::NoteBox(std::int32_t b, int delta) {
  // With a stale index there is nothing to keep up to date: the rebuild counts every box in the
  // table anyway.
  if (!instanceIndexesValid_ || !boxIndexesValid_) return;
  // The box's instance and attribute flag are read from the table, so they have to be set before
  // it is counted in, and still be unchanged when it is counted out.
  const DiagramBox& box = Box(b);
  const std::int32_t i = box.BoxInstance;
  if (i < 1 || i >= static_cast<std::int32_t>(boxesOfInstance_.size())) return;
  boxesOfInstance_[static_cast<std::size_t>(i)] += delta;
  // Counted under the first record of the name, which is how ShownOnDiagram looks it up.
  boxesOfName_[static_cast<std::size_t>(firstOfName_[static_cast<std::size_t>(i)])] += delta;
  if (!box.BoxIsAttribute) return;
  std::vector<std::int32_t>& list = attributeBoxes_[i];
  // The list stays sorted, so one binary search finds both the place to insert and the entry to
  // remove, and a box already listed is not entered twice.
  const auto pos = std::lower_bound(list.begin(), list.end(), b);
  if (delta > 0 && (pos == list.end() || *pos != b)) list.insert(pos, b);
  if (delta < 0 && pos != list.end() && *pos == b) list.erase(pos);
}

// Answers for the name, not the record: when records 3 and 7 share a name and a box shows 7, the
// answer for 3 is true too. Attribute boxes count as well, since NoteBox counts them before it
// looks at the flag.
bool Diagram::ShownOnDiagram(std::int32_t instance) {
  EnsureInstanceIndexes();
  if (instance < 1 || instance >= static_cast<std::int32_t>(firstOfName_.size())) return false;
  return boxesOfName_[static_cast<std::size_t>(firstOfName_[static_cast<std::size_t>(instance)])] >
         0;
}

// The form of the list's entries. AddItemToDiagram takes the part before the equals sign to find
// the instance again, so both have to change together.
std::string Diagram::InstanceEntry(std::int32_t instance) const {
  const clsEntity& e = session_.table[instance];
  return e.EntityNr() + "=" + e.EntityName();
}

void Diagram::RebuildLinkIndex() {
  linkByPair_.clear();
  // When two links join the same pair in the same direction, emplace keeps the lower index.
  for (std::int32_t i = 1; i <= LinkCount(); ++i)
    linkByPair_.emplace(PairKey(Link(i).FromBox, Link(i).ToBox), i);
}

// ---- capacity ----

bool Diagram::RoomFor(std::size_t count, const char* what) {
  if (count < static_cast<std::size_t>(kMaxDiagramItems)) return true;
  if (!capacityWarned_) {
    capacityWarned_ = true;
    platform_.MsgBox(std::string("The diagram cannot hold more than 32767 ") + what + ".",
                     kTrellith, MsgIcon::Exclamation);
  }
  return false;
}

// ---- placing ----

void Diagram::RemoveHighlight() {
  if (!ActiveIsBox) {
    ActiveLabel = 0;
    ActiveIsBox = true;
  }
}

// Growing the table may move it, so references from Box taken earlier must not be used after this
// call. With element 0 unused, the new count is also the new box's index: the fourth box gets
// index 4.
std::int32_t Diagram::AppendBox() {
  boxes_.emplace_back();
  const auto index = BoxCount();
  zOrder_.push_back({false, index});
  return index;
}

// Turns the selected list entry into a box and makes it active. Every refusal comes before the
// entry is taken off the list, so a call that returns early leaves the list and the tables as they
// were.
void Diagram::AddItemToDiagram(bool nearestFreePlace) {
  capacityWarned_ = false;
  ListState& list = ItemList();
  if (list.selected < 0 || list.selected >= static_cast<int>(list.items.size())) return;
  if (!RoomFor(static_cast<std::size_t>(BoxCount()), "boxes")) return;
  // A copy, since the entry is erased from the list below while its text is still needed.
  const std::string entry(list.items[static_cast<std::size_t>(list.selected)]);
  const bool attribute = ListMode == "Attribute";

  std::string display;
  std::int32_t instance = 0;
  std::int32_t attributeNumber = 0;
  if (!attribute) {
    EnsureInstanceIndexes();
    const auto found = instanceByName_.find(entry.substr(0, entry.find('=')));
    if (found == instanceByName_.end()) return;  // the list never offers such an entry
    instance = found->second;
    // Only the displayed text gets the extra blanks, so "A_B,C" is shown as "A_ B, C"; the lookup
    // above needs the entry as it stands.
    display = ReplaceAll(ReplaceAll(entry, "_", "_ "), ",", ", ");
  } else {
    if (ActiveBox < 1 || ActiveBox > BoxCount()) return;
    // Read before the new box becomes the active one, because the attribute belongs to the
    // instance of the box active until now.
    instance = Box(ActiveBox).BoxInstance;
    // Takes "(12) Name" apart: without the bracket it is "12) Name", the closing bracket is at 2,
    // the number is 12 and the text from position 4 is "Name". The min keeps substr within an
    // empty entry.
    const std::string rest = entry.substr(std::min<std::size_t>(1, entry.size()));
    const std::size_t close = rest.find(')');
    attributeNumber = std::atoi(rest.substr(0, close).c_str());
    display = close == std::string::npos || close + 2 > rest.size() ? "" : rest.substr(close + 2);
  }

  // The entry leaves the list; the next one down (the first) is offered.
  list.items.erase(static_cast<std::size_t>(list.selected));
  list.selected = -1;
  bool searchUsedUp = false;
  if (!list.items.empty()) {
    if (!attribute && ListMode == "Suchen")
      session_.window.SetText("lblItemList", std::to_string(list.items.size()) + " matches found:");
    list.selected = 0;
  } else {
    session_.window.Enable("cmbEntityWahl", false);
    session_.window.panels["Status"] = attribute
                                           ? "-- No Attributes available for this selection --"
                                           : "-- No Entities available for this selection --";
    searchUsedUp = !attribute && ListMode == "Suchen";
  }

  RemoveHighlight();
  changed_ = true;
  const std::int32_t b = AppendBox();
  ActiveBox = b;
  // Taken only after AppendBox, which may have moved the table.
  DiagramBox& box = Box(b);
  box.BoxInstance = instance;
  box.BoxIsAttribute = attribute;
  box.BoxAttribute = attributeNumber;
  // Only instance boxes are noted in the instance table; ClearDiagramTables finds by this mark the
  // instances to put back on the list.
  if (!attribute) session_.table[instance].TextBoxIndex(b);
  // Has to follow the three fields above, from which NoteBox takes what to count.
  NoteBox(b, +1);
  // A used-up search gives way to the full list, which must not offer the instance just placed.
  if (searchUsedUp) ListeUmschalten();

  SizeBoxToText(box, box.Text, display);
  box.BoxForeColor = settings_.ColorFore;
  box.BoxBold = settings_.FontEntity.Bold;
  box.Left = ClampTwips(PlacePointX);
  box.Top = ClampTwips(PlacePointY);
  if (nearestFreePlace) {
    // The new box is already in the table and lies at the place point, so it is passed as the
    // exception; otherwise it would block the place it wants.
    const TwipPoint place = NearestFreePlace(PlacePointX, PlacePointY, box.Width, box.Height, b);
    box.Left = place.x;
    box.Top = place.y;
  }
  ShowPosition(box);
  BringToFront(false, b);
  if (!attribute) DrawFrame(b, settings_.ColorFore);

  session_.window.EnableButton("Liste");
  session_.window.EnableButton("RemoveEntity");
  // Links are drawn once the box has its final size and place, as their routes start from it; the
  // surface is adjusted last.
  KästchenVerbinden(ActiveBox, settings_.ColorFore);
  AdjustDiagramSize();
}

// Neither checks the capacity nor touches the item list, the active box or the position. The
// caller has to ask RoomFor first and place the box afterwards.
std::int32_t Diagram::AppendInstanceBox(std::int32_t instance) {
  changed_ = true;
  const std::int32_t b = AppendBox();
  DiagramBox& box = Box(b);
  box.BoxInstance = instance;
  session_.table[instance].TextBoxIndex(b);
  NoteBox(b, +1);
  SizeBoxToText(box, box.Text, ReplaceAll(ReplaceAll(InstanceEntry(instance), "_", "_ "), ",", ", "));
  box.BoxForeColor = settings_.ColorFore;
  box.BoxBold = settings_.FontEntity.Bold;
  return b;
}

// Divides the largest surface into grid cells, counts the items over each, then tries every cell
// as the top-left corner and keeps the best one that is free.
TwipPoint Diagram::NearestFreePlace(double x, double y, std::int32_t width, std::int32_t height,
                                    std::int32_t except) const {
  // The lower limit of 45 twips bounds the number of cells on a fine grid and prevents a division
  // by zero when the grid width is 0.
  const std::int32_t g = std::max<std::int32_t>(Graphics.GridWidth, 45);
  const std::int32_t cells = kMaxTwips / g + 1;  // per side of the largest surface
  // One row and column more than there are cells, because cover writes its closing marks one past
  // the last cell an item reaches.
  const auto n = static_cast<std::size_t>(cells) + 1;
  // Cells an item covers, with room for its frame and one pixel around it, counted through
  // two-dimensional prefix sums so that each candidate costs four lookups.
  std::vector<std::int32_t> used(n * n, 0);
  auto at = [&](std::int32_t cx, std::int32_t cy) -> std::int32_t& {
    return used[static_cast<std::size_t>(cy) * n + static_cast<std::size_t>(cx)];
  };
  const std::int32_t room = Px(Graphics.LineThickness + 1);
  // Marks only four corners; the first summing pass spreads them over the rectangle. With g 150
  // and room 30, an item from 300 to 600 gives x0 = 270 / 150 = 1 and x1 = 629 / 150 + 1 = 5, so
  // it covers cells 1 to 4.
  auto cover = [&](const ItemRect& r) {
    const std::int32_t x0 = std::clamp((r.Left - room) / g, 0, cells - 1);
    const std::int32_t y0 = std::clamp((r.Top - room) / g, 0, cells - 1);
    const std::int32_t x1 = std::clamp((r.Right() + room - 1) / g + 1, 0, cells);
    const std::int32_t y1 = std::clamp((r.Bottom() + room - 1) / g + 1, 0, cells);
    ++at(x0, y0);
    --at(x1, y0);
    --at(x0, y1);
    ++at(x1, y1);
  };
  for (std::int32_t i = 1; i <= BoxCount(); ++i)
    if (i != except) cover(Box(i));
  for (std::int32_t i = 1; i <= LabelCount(); ++i) cover(Label(i));
  // Each value is built from its left and upper neighbours, already summed in the same pass, so
  // the order of the loops matters and no second array is needed.
  for (int pass = 0; pass < 2; ++pass)  // the coverage, then its prefix sums
    for (std::int32_t cy = 0; cy < cells; ++cy)
      for (std::int32_t cx = 0; cx < cells; ++cx)
        at(cx, cy) += (cx > 0 ? at(cx - 1, cy) : 0) + (cy > 0 ? at(cx, cy - 1) : 0) -
                      (cx > 0 && cy > 0 ? at(cx - 1, cy - 1) : 0);
  // Adds up the coverage from corner to corner, both included. The strips to the left and above
  // are subtracted, and their common part, subtracted twice, is added back; anything before cell 0
  // counts as 0.
  auto coveredIn = [&](std::int32_t cx0, std::int32_t cy0, std::int32_t cx1, std::int32_t cy1) {
    auto sum = [&](std::int32_t cx, std::int32_t cy) { return cx < 0 || cy < 0 ? 0 : at(cx, cy); };
    return sum(cx1, cy1) - sum(cx0 - 1, cy1) - sum(cx1, cy0 - 1) + sum(cx0 - 1, cy0 - 1);
  };

  // Rounded up to whole cells: a width of 310 on a grid of 150 needs 3. Even an item without width
  // takes one cell.
  const std::int32_t wide = std::max(1, (width + g - 1) / g);
  const std::int32_t high = std::max(1, (height + g - 1) / g);
  const std::int32_t surfaceWidth = std::max(View.DiagramWidth, View.DiagramExtentX);
  const std::int32_t surfaceHeight = std::max(View.DiagramHeight, View.DiagramExtentY);
  // Returned unchanged when no cell is free.
  TwipPoint best{std::clamp(Snap(x), 0, kMaxTwips), std::clamp(Snap(y), 0, kMaxTwips)};
  double bestDistance = -1;
  bool bestInSurface = false;
  for (std::int32_t cy = 0; cy + high <= cells && cy * g + height <= kMaxTwips; ++cy) {
    for (std::int32_t cx = 0; cx + wide <= cells && cx * g + width <= kMaxTwips; ++cx) {
      if (coveredIn(cx, cy, cx + wide - 1, cy + high - 1) > 0) continue;
      // A place within the surface beats any outside it, however near; distance decides only
      // between two of the same kind.
      const bool inSurface = cx * g + width <= surfaceWidth && cy * g + height <= surfaceHeight;
      // The squared distance is enough for comparing. It is measured from the wanted point itself,
      // not from its grid point, and of equally near places the first one found stays: the
      // topmost, then the leftmost.
      const double dx = cx * g - x, dy = cy * g - y;
      const double distance = dx * dx + dy * dy;
      if (bestDistance >= 0 && (bestInSurface > inSurface ||
                                (bestInSurface == inSurface && distance >= bestDistance)))
        continue;
      best = {cx * g, cy * g};
      bestDistance = distance;
      bestInSurface = inSurface;
    }
  }
  return best;
}

void Diagram::SizeBoxToText(ItemRect& item, std::string& itemText, const std::string& text) {
  // Boxes and labels alike are measured in the entity font, bold or not.
  const TextExtentPx extent = platform_.TextExtent(text, settings_.FontEntity);
  // Ten pixels are added to the width only: a text 80 pixels wide gives 90 pixels, or 1350 twips
  // at 15 per pixel.
  item.Width = std::clamp(Px(extent.cx + 10), 0, kMaxTwips);
  item.Height = std::clamp(Py(extent.cy), 0, kMaxTwips);
  itemText = text;
}

// The dialog is asked before the step begins, so a cancelled label leaves no trace in the history.
std::int32_t Diagram::NeuesLabel(const std::string& text) {
  const bool freeLabel = text.empty();
  const std::string labelText = freeLabel ? Host->AskLabelText() : text;
  if (labelText.empty()) return 0;
  BeginStep("New Label");
  const std::int32_t added = AppendLabel(labelText, freeLabel);
  EndStep();
  return added;
}

std::int32_t Diagram::AppendLabel(const std::string& labelText, bool freeLabel) {
  if (!RoomFor(static_cast<std::size_t>(LabelCount()), "labels")) return 0;
  // Only a free label takes over as the active item; adding a link's label leaves the user's
  // selection alone.
  if (freeLabel) ActiveIsBox = false;
  changed_ = true;
  labels_.emplace_back();
  const std::int32_t index = LabelCount();
  // Every item needs exactly one entry in the stacking order, or HitTest and BringToFront would
  // not find it.
  zOrder_.push_back({true, index});
  DiagramLabel& label = Label(index);
  label.LabelForeColor = settings_.ColorFore;
  label.LabelBold = settings_.FontLabel.Bold;
  SizeBoxToText(label, label.Text, labelText);
  label.Left = std::clamp(RoundTwips(View.DiagramWidth / 2.0), 0, kMaxTwips);
  label.Top = std::clamp(RoundTwips(View.DiagramHeight / 2.0), 0, kMaxTwips);
  if (freeLabel) ActiveLabel = index;
  BringToFront(true, index);
  session_.window.EnableButton("RemoveEntity");
  return index;
}

void Diagram::ClearDiagram() {
  BeginStep("Clear Diagram");
  ClearDiagramTables();
  EndStep();
}

void Diagram::ClearDiagramTables() {
  // Has to be asked before the tables shrink; clearing an empty diagram is no change.
  if (BoxCount() + LabelCount() > 0) changed_ = true;
  ClearSurface();
  // Shrinks to one element, not to none: element 0 is the unused one that the 1-based counts rely
  // on.
  boxes_.resize(1);
  ActiveBox = 0;
  labels_.resize(1);
  ActiveLabel = 0;
  links_.resize(1);
  linkByPair_.clear();
  zOrder_.clear();

  InstanceTable& table = session_.table;
  ListState& list = ItemList();
  // Puts each instance that had a box back on the list and clears its mark, so that a second
  // clearing does not offer it twice.
  for (std::int32_t i = 1; i <= table.InstanceCount; ++i) {
    if (table[i].TextBoxIndex() > 0) {
      list.items.push_back(InstanceEntry(i));
      table[i].TextBoxIndex(0);
    }
  }
  // The boxes went without being counted out one by one, so the counts are stale. This has to come
  // before ListeUmschalten, which could otherwise still find instances shown.
  BoxesChanged();
  if (table.InstanceCount == 0) {
    list = ListState{};
    session_.window.Enable("cmbEntityWahl", false);
  }
  session_.window.panels["Position"] = "";
  session_.window.EnableButton("Liste", false);
  session_.window.EnableButton("RemoveEntity", false);
  ListMode = "Attribute";
  ListeUmschalten();
}

// Unlike ClearDiagram this is no step and cannot be undone: the history goes too, as its states
// belong to the former instance table. The item list is left alone.
void Diagram::ResetTables() {
  ClearSurface();
  boxes_.resize(1);
  labels_.resize(1);
  links_.resize(1);
  linkByPair_.clear();
  zOrder_.clear();
  ActiveBox = 0;
  ActiveLabel = 0;
  ForgetHistory();
  SetChanged(false);
  InstanceTableReplaced();
}

// Takes the tables over as given and rebuilds everything derived from them: stacking order, link
// index and, at the next use, the box counts. The changed mark is not touched.
void Diagram::RestoreTables(std::vector<DiagramBox> boxes, std::vector<DiagramLabel> labels,
                            std::vector<LinkRecord> links) {
  ClearSurface();
  boxes_ = std::move(boxes);
  labels_ = std::move(labels);
  links_ = std::move(links);
  // An empty vector would make BoxCount return -1, so each table gets its unused element 0.
  if (boxes_.empty()) boxes_.emplace_back();
  if (labels_.empty()) labels_.emplace_back();
  if (links_.empty()) links_.emplace_back();
  zOrder_.clear();
  // The tables carry no stacking order, so boxes are stacked by index and all labels lie above
  // them.
  for (std::int32_t b = 1; b <= BoxCount(); ++b) zOrder_.push_back({false, b});
  for (std::int32_t l = 1; l <= LabelCount(); ++l) zOrder_.push_back({true, l});
  RebuildLinkIndex();
  InstanceTableReplaced();
  ForgetHistory();
  ActiveBox = 0;
  ActiveLabel = 0;
  ActiveIsBox = true;
}

// ---- items on the surface ----

void Diagram::BringToFront(bool isLabel, std::int32_t index) {
  // Searched from the top: the item is usually there already.
  const auto it = std::find_if(zOrder_.rbegin(), zOrder_.rend(), [&](const ItemRef& r) {
    return r.isLabel == isLabel && r.index == index;
  });
  // base() of the reverse iterator points one past the item, hence the prev. The rotation moves
  // only this item and keeps the others in order: bringing B forward in A, B, C, D gives A, C, D,
  // B. An item not found changes nothing.
  if (it != zOrder_.rend()) std::rotate(std::prev(it.base()), it.base(), zOrder_.end());
}

// Whole pixels, cut off rather than rounded: 310 twips at 15 per pixel show as 20. A factor that
// rounds to 0 gives an empty text instead of a division by zero.
std::string Diagram::PositionText(const ItemRect& item) {
  const auto tx = static_cast<std::int32_t>(std::nearbyint(tppX_));
  const auto ty = static_cast<std::int32_t>(std::nearbyint(tppY_));
  if (tx <= 0 || ty <= 0) return {};
  return "X:" + std::to_string(item.Left / tx) + "  Y:" + std::to_string(item.Top / ty) +
         "  W:" + std::to_string(item.Width / tx) + "  H:" + std::to_string(item.Height / ty);
}

void Diagram::ShowPosition(const ItemRect& item) {
  session_.window.panels["Position"] = PositionText(item);
}

// Searched from the top of the stacking order, so the item seen at the point wins. Left and top
// edges belong to the item, right and bottom ones do not: an item from 150 to 450 is hit at 449
// but not at 450.
DiagramHit Diagram::HitTest(std::int32_t x, std::int32_t y) const {
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    const ItemRect& r =
        it->isLabel ? static_cast<const ItemRect&>(Label(it->index)) : Box(it->index);
    if (x >= r.Left && x < r.Right() && y >= r.Top && y < r.Bottom())
      return {it->isLabel, it->index};
  }
  return {};
}

}  // namespace quorvel
