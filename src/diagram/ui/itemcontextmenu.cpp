#include "diagram/ui/itemcontextmenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "platform/qt/qtplatform.h"
#include "shell/frmhaupt.h"

namespace quorvel {

void PopUpItemMenu(frmHaupt& core, QWidget* parent, const QPoint& globalPos) {
  const ContextMenuState& state = core.diagram.Menu;
  QMenu menu(parent);
  menu.setObjectName("mnuKontext");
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
    sub->menuAction()->setVisible(state.Visible(name));
    const std::string key = name;
    QObject::connect(sub, &QMenu::aboutToShow, sub, [&core, sub, key, count] {
      if (!sub->isEmpty()) return;
      for (std::size_t i = 0; i < count; ++i) {
        QAction* entry = sub->addAction(TextToQt(core.diagram.MenuEntryText(key, i)));
        QObject::connect(entry, &QAction::triggered, sub,
                         [&core, key, i] { core.ContextMenuEntry_Click(key, i); });
      }
    });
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
  separator("mnuKStrich1");
  command("mnuDelete", "Delete Item");
  menu.exec(globalPos);
}

}  // namespace quorvel
