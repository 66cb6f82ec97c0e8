/*
 * Builds the item menu from the core's menu state, shows it, and sends the chosen command back to
 * the core by name, or by list key and index for an Add entry. Fixed commands are created at once
 * and hidden where the state says so. The Add sub-menus start empty and fill on first showing,
 * splitting long ranges into nested menus by the same routine.
 */
#include "diagram/ui/itemcontextmenu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "diagram/diagrampanelhost.h"
#include "platform/qt/qtplatform.h"

namespace quorvel {

namespace {

// Entries first..last of an Add sub-menu, made when the menu is about to show. Long lists are
// split into menus of at most kPage entries each (an instance referenced by every point of a
// mesh has thousands), so every menu opens at once.
constexpr std::size_t kPage = 400;

// Only connects the signal; entries are made when the menu opens. key is captured by value because
// the handler runs after this call has returned, while core must outlive the menu.
void FillWhenShown(DiagramPanelHost& core, QMenu* menu, const std::string& key, std::size_t first,
                   std::size_t last) {
  QObject::connect(menu, &QMenu::aboutToShow, menu, [&core, menu, key, first, last] {
    // aboutToShow comes at each opening; a menu filled earlier keeps its entries instead of
    // getting them twice.
    if (!menu->isEmpty()) return;
    if (last - first > kPage) {
      // The page count rounded up, divided by kPage and rounded up again, gives the pages per
      // part, so there are at most kPage parts. 1000 entries make 3 pages and a step of 400:
      // 0-399, 400-799, 800-999. 160001 entries make 401 pages and a step of 800, so those parts
      // split once more.
      const std::size_t step = ((last - first + kPage - 1) / kPage + kPage - 1) / kPage * kPage;
      for (std::size_t from = first; from < last; from += step) {
        const std::size_t to = std::min(last, from + step);
        QMenu* part =
            menu->addMenu(TextToQt(core.ShownDiagram().MenuEntryCaption(key, from)) + " ... " +
                          TextToQt(core.ShownDiagram().MenuEntryCaption(key, to - 1)));
        FillWhenShown(core, part, key, from, to);
      }
      return;
    }
    for (std::size_t i = first; i < last; ++i) {
      QAction* entry = menu->addAction(TextToQt(core.ShownDiagram().MenuEntryCaption(key, i)));
      QObject::connect(entry, &QAction::triggered, menu,
                       [&core, key, i] { core.ContextMenuEntry_Click(key, i); });
    }
  });
}

}  // namespace

void PopUpItemMenu(DiagramPanelHost& core, QWidget* parent, const QPoint& globalPos) {
  const ContextMenuState& state = core.ShownDiagram().Menu;
  QMenu menu(parent);
  menu.setObjectName("mnuKontext");
  // The name serves as object name, visibility key and the command sent to the core, so all three
  // must agree.
  auto command = [&](const char* name, const char* caption) {
    QAction* action = menu.addAction(caption);
    action->setObjectName(name);
    action->setVisible(state.Visible(name));
    const std::string entry = name;
    QObject::connect(action, &QAction::triggered, &menu,
                     [&core, entry] { core.Menu_Click(entry); });
    return action;
  };
  auto separator = [&](const char* name) {
    QAction* action = menu.addSeparator();
    action->setObjectName(name);
    action->setVisible(state.Visible(name));
  };
  auto subMenu = [&](const char* name, const char* caption, std::size_t count) {
    QMenu* sub = menu.addMenu(caption);
    sub->setObjectName(name);
    sub->menuAction()->setObjectName(name);
    // The sub-menu's entry in the parent menu is its menuAction, so that is what gets hidden.
    sub->menuAction()->setVisible(state.Visible(name));
    FillWhenShown(core, sub, name, 0, count);
  };

  command("mnuBoxFarbe", "Set Color...");
  QAction* bold = command("mnuEinzelBold", "Bold Font");
  bold->setCheckable(true);
  bold->setChecked(state.boldChecked);
  command("mnuEditLinks", "Edit Links ...");
  command("mnuEditLabel", "Edit Label ...");
  command("mnuEditEntity", "Edit Entity ...");
  command("mnuEditAttribute", "Edit Attribute value ...");
  separator("mnuKStrich0");
  subMenu("mnuAddRelated", "Add Related", state.related.size());
  subMenu("mnuAddRelating", "Add Relating", state.relating.size());
  subMenu("mnuAddAttribute", "Add Attribute", state.attributes.size());
  command("mnuAddAllRelated", "Add All Related");
  command("mnuAddAllRelating", "Add All Relating");
  command("mnuAddNeighbourhood", "Add Neighbourhood ...");
  separator("mnuKStrich1");
  command("mnuDelete", "Delete Item");
  // exec blocks until the menu closes, which is why the menu can live on the stack and the
  // handlers can hold core by reference.
  menu.exec(globalPos);
}

}  // namespace quorvel
