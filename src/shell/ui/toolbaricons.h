// The main window's own toolbar icons and the maker's logo, drawn with QPainter so that they
// stay sharp at every screen scale.
#pragma once

#include <QIcon>
#include <QString>

class QPainter;
class QRectF;

namespace quorvel {

// Icon of the toolbar button with this key; a null icon for an unknown key.
QIcon ToolbarIcon(const QString& key);
// The program's icon: a small diagram of linked boxes.
QIcon ProgramIcon();
// The maker's logo, drawn into rect.
void PaintQuorvelLogo(QPainter& painter, const QRectF& rect);

}  // namespace quorvel
