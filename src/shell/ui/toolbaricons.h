// The main window's own toolbar icons, drawn with QPainter so that they stay sharp at every
// screen scale.
#pragma once

#include <QIcon>
#include <QString>

namespace quorvel {

// Icon of the toolbar button with this key; a null icon for an unknown key.
QIcon ToolbarIcon(const QString& key);
// The program's icon: a small diagram of linked boxes.
QIcon ProgramIcon();

}  // namespace quorvel
