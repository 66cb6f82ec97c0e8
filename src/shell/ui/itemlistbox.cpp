#include "shell/ui/itemlistbox.h"

#include <QListView>
#include <QProxyStyle>
#include <QSignalBlocker>

namespace quorvel {

namespace {

// Styles that open a combo box's list over the box size the list to all of its rows, measuring
// each; this list opens below the box with its visible rows measured only.
class DropDownBelowStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// The rows of the drop-down; typing on them is handed on.
class RowsView : public QListView {
 public:
  using QListView::QListView;
  std::function<void(const QString&)> typed;
  void keyboardSearch(const QString& search) override {
    if (typed) typed(search);
  }
};

}  // namespace

ItemListBox::ItemListBox(QWidget* parent) : QComboBox(parent) {
  // The style first: the drop-down takes its scroll bar from it when the view is set.
  auto* style = new DropDownBelowStyle();
  style->setParent(this);
  setStyle(style);
  model_ = new ItemListModel(this);
  listView_ = new RowsView(this);
  listView_->setUniformItemSizes(true);
  listView_->setLayoutMode(QListView::SinglePass);
  setView(listView_);
  setModel(model_);
  // Wider than the box when the box is narrow: long entity names read in the drop-down.
  listView_->setMinimumWidth(fontMetrics().averageCharWidth() * 56);
  setMaxVisibleItems(24);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(16);
}

void ItemListBox::SetTyped(std::function<void(const QString&)> typed) {
  static_cast<RowsView*>(listView_)->typed = std::move(typed);
}

bool ItemListBox::ShowRows(const TextList* items) {
  const QSignalBlocker quiet(this);
  return model_->Show(items);
}

void ItemListBox::ShowSelection(int entry) {
  const QSignalBlocker quiet(this);
  const int row = model_->RowOfEntry(entry);
  if (currentIndex() != row) setCurrentIndex(row);
}

}  // namespace quorvel
