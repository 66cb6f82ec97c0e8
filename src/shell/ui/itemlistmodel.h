// The item list cmbEntityWahl as a list model over the core's entries: the entries stay in the
// core's one buffer, and a row becomes a QString only when the view draws it, so a list of
// millions of instances is shown at once. The filter field narrows the rows without changing
// the core's list.
#pragma once

#include <QAbstractListModel>
#include <cstdint>
#include <string_view>

#include "diagram/itemfilter.h"
#include "platform/textlist.h"

namespace quorvel {

class ItemListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit ItemListModel(QObject* parent = nullptr);

  // Shows list: a reset when it is another list, or it changed since it was last shown (its
  // generation), or the filter text changed; otherwise nothing happens. Returns whether it reset.
  bool Show(const TextList* list);
  // Sets the filter text; the next Show applies it.
  void SetFilter(std::string_view text);
  // Whether rows show their strings decoded (and the filter finds them so); the next Show
  // applies a change.
  void SetDecoded(bool decoded);
  const ItemFilter& filter() const { return filter_; }
  const TextList* list() const { return list_; }

  // The list entry a row shows (-1 for none), the row showing an entry (-1 when it is not shown).
  int EntryOfRow(int row) const;
  int RowOfEntry(int entry) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  bool Current() const;  // whether the rows are those of the list as it is now

  const TextList* list_ = nullptr;
  std::uint64_t generation_ = 0;
  bool filterChanged_ = false;
  ItemFilter filter_;
  int rows_ = 0;  // since the last reset
  bool decoded_ = false;
};

}  // namespace quorvel
