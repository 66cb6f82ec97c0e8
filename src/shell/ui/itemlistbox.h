// The drop-down list cmbEntityWahl: a combo box over an ItemListModel, drawn from the core's
// ListState. Its list view lays out rows of one height and its drop-down measures only the rows
// it shows, so that filling, opening and scrolling take the same time for ten entries or for
// millions.
#pragma once

#include <QComboBox>
#include <functional>

#include "platform/windowstate.h"
#include "shell/ui/itemlistmodel.h"

class QListView;

namespace quorvel {

class ItemListBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ItemListBox(QWidget* parent = nullptr);

  // Shows the core's entries (through the filter; none for null), and the entry selected as the
  // current one, without signalling a change of the current entry. ShowRows returns whether the
  // rows were made anew.
  bool ShowRows(const TextList* items);
  void ShowSelection(int entry);
  void ShowList(const ListState& list) {
    ShowRows(&list.items);
    ShowSelection(list.selected);
  }

  // Text typed on the list or its open drop-down goes to typed instead of Qt's search from row
  // to row, which turns every entry into text (over a second on a million entries).
  void SetTyped(std::function<void(const QString&)> typed);

  ItemListModel& model() const { return *model_; }
  QListView* listView() const { return listView_; }

 private:
  ItemListModel* model_ = nullptr;
  QListView* listView_ = nullptr;
};

}  // namespace quorvel
