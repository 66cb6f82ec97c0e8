// The Add Neighbourhood dialog without its widgets: how deep to follow links from the active
// box's instance, in which directions, at most how many new boxes, and how many it would add
// with these choices, counted anew at every change.
#pragma once

#include <cstdint>
#include <string>

#include "diagram/diagram.h"

namespace quorvel {

class NeighbourhoodDialog {
 public:
  static constexpr int kMinDepth = 1;
  static constexpr int kMaxDepth = 5;
  static constexpr std::int32_t kDefaultCap = 100;

  // Opens on the diagram's active box; depth 1, both directions, the default cap.
  explicit NeighbourhoodDialog(Diagram& diagram);

  int Depth() const { return depth_; }
  Neighbours Direction() const { return direction_; }
  std::int32_t Cap() const { return cap_; }
  // Out-of-range values are brought into range (depth 1-5, cap 1-32767).
  void SetDepth(int depth);
  void SetDirection(Neighbours direction);
  void SetCap(std::int32_t cap);

  // How many boxes Apply would add; whether the cap holds back more.
  std::int32_t Count() const { return count_; }
  bool Capped() const { return capped_; }
  // "Adds 12 boxes." / "Adds 100 boxes (the limit; there are more)." / "Adds no boxes: ..."
  std::string CountText() const;
  // "Neighbourhood of #12=PRODUCT"
  std::string Title() const { return title_; }

  // Adds the boxes, one step "Add Neighbourhood".
  void Apply();

 private:
  void Recount();

  Diagram& diagram_;
  std::int32_t box_ = 0;
  int depth_ = 1;
  Neighbours direction_ = Neighbours::Both;
  std::int32_t cap_ = kDefaultCap;
  std::int32_t count_ = 0;
  bool capped_ = false;
  std::string title_;
};

}  // namespace quorvel
