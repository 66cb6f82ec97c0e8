/*
 * Serves rows to a view from a list it only points at, making a QString when data asks for one.
 * SetFilter and SetDecoded merely mark a change; Show applies it and recounts the rows inside a
 * model reset. Row and entry lookups first compare the list's generation with the one Show
 * recorded, so a changed list yields -1 or empty data until the next Show.
 */
#include "shell/ui/itemlistmodel.h"

#include <algorithm>
#include <limits>

#include "part21/stringdecode.h"
#include "platform/qt/qtplatform.h"

namespace quorvel {

ItemListModel::ItemListModel(QObject* parent) : QAbstractListModel(parent) {}

bool ItemListModel::Show(const TextList* list) {
  // The generation catches a list changed in place, which the pointer alone would miss.
  if (list == list_ && !filterChanged_ && (!list || list->Generation() == generation_))
    return false;
  beginResetModel();
  list_ = list;
  filterChanged_ = false;
  if (list_) {
    generation_ = list_->Generation();
    filter_.Apply(*list_);
    const std::size_t rows = filter_.Rows(*list_);
    // Qt counts rows in int, so a longer list is cut at its maximum.
    rows_ = static_cast<int>(std::min<std::size_t>(rows, std::numeric_limits<int>::max()));
  } else {
    generation_ = 0;
    rows_ = 0;
  }
  endResetModel();
  return true;
}

void ItemListModel::SetFilter(std::string_view text) {
  if (text == filter_.Text()) return;
  filter_.SetText(text);
  filterChanged_ = true;
}

void ItemListModel::SetDecoded(bool decoded) {
  if (decoded == decoded_) return;
  decoded_ = decoded;
  filter_.SetDecoded(decoded);
  filterChanged_ = true;
}

bool ItemListModel::Current() const { return list_ && list_->Generation() == generation_; }

int ItemListModel::EntryOfRow(int row) const {
  if (!Current() || row < 0 || row >= rows_) return -1;
  return static_cast<int>(filter_.EntryOfRow(static_cast<std::size_t>(row)));
}

int ItemListModel::RowOfEntry(int entry) const {
  if (!Current()) return -1;
  const std::ptrdiff_t row = filter_.RowOfEntry(*list_, entry);
  // A row beyond the cut gives -1, and a -1 from the filter passes through, as rows_ is never
  // negative.
  return row < rows_ ? static_cast<int>(row) : -1;
}

int ItemListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole) return {};
  // Between a change of the core's list and the next Show the rows are not drawn from it.
  const int entry = EntryOfRow(index.row());
  if (entry < 0 || index.column() != 0) return {};
  const std::string_view text = (*list_)[static_cast<std::size_t>(entry)];
  if (!decoded_) return TextToQt(text);
  // The entry keeps the file's text; the row shows its strings decoded.
  std::string storage;
  return TextToQt(DecodeStrings(text, storage));
}

}  // namespace quorvel
