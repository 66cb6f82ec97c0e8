// The undo history of the diagram: each step keeps the diagram as it was before one command
// changed it, under the command's name. Undo swaps the current diagram for the newest kept one
// and keeps the current one for redo; redo does the reverse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "diagram/diagramtables.h"
#include "settings/usersettings.h"

namespace quorvel {

// Everything of a diagram that a command can change and the diagram file keeps, plus the
// active item and the painting order.
struct DiagramState {
  std::vector<DiagramBox> boxes;
  std::vector<DiagramLabel> labels;
  std::vector<LinkRecord> links;
  // Painting order, bottom first: (is label, index).
  std::vector<std::pair<bool, std::int32_t>> zOrder;
  // The instances whose box index is set: (instance, box).
  std::vector<std::pair<std::int32_t, std::int32_t>> boxIndexes;
  std::int32_t ActiveBox = 0;
  std::int32_t ActiveLabel = 0;
  bool ActiveIsBox = true;
  GraphicSettings Graphics;
  UserSettings Settings;      // only the diagram's own settings are restored
  std::uint64_t version = 0;  // which edit of the diagram this is

  // The same diagram: the tables' stored fields, the box indexes and the settings the diagram
  // file keeps (not how links were last drawn, not the active item or the painting order,
  // which activating an item changes).
  bool SameDiagram(const DiagramState& other) const;
  // Roughly the bytes the state holds.
  std::size_t Bytes() const;
};

class UndoHistory {
 public:
  static constexpr std::size_t kMaxSteps = 1000;
  static constexpr std::size_t kMaxBytes = 100u * 1024u * 1024u;

  struct Step {
    std::string name;
    DiagramState state;
  };

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  const std::string& UndoName() const { return undo_.back().name; }
  const std::string& RedoName() const { return redo_.back().name; }
  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }
  std::size_t Bytes() const { return bytes_; }

  // A new step: what was before it. Redo is no longer possible; the oldest steps go when the
  // history is over its limits.
  void Record(std::string name, DiagramState before);
  // Takes the newest undo step, keeping `current` for redo under the step's name.
  DiagramState Undo(DiagramState current);
  DiagramState Redo(DiagramState current);
  void Clear();

 private:
  void Trim();
  // The newest step of from, keeping current in to under the step's name.
  DiagramState Take(std::deque<Step>& from, std::deque<Step>& to, DiagramState current);
  std::deque<Step> undo_;
  std::deque<Step> redo_;
  std::size_t bytes_ = 0;
};

}  // namespace quorvel
