// The context menu mnuKontext on Qt, drawn from the core's prepared menu state; the Add
// sub-menus fill themselves when they are about to show, so thousands of entries cost nothing
// until they are wanted.
#pragma once

#include <QPoint>

class QWidget;

namespace quorvel {

class DiagramPanelHost;

void PopUpItemMenu(DiagramPanelHost& core, QWidget* parent, const QPoint& globalPos);

}  // namespace quorvel
