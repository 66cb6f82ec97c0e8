/*
 * Paints the text on one line, shortened to the width inside frame and margin. Painting, the
 * tooltip and IsElided() work out the cut afresh from the current text, font and width, so no
 * stored result can go stale.
 */
#include "platform/qt/elidedlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace quorvel {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, int preferredChars, QWidget* parent)
    : QLabel(parent), mode_(mode), chars_(preferredChars) {
  setTextFormat(Qt::PlainText);
  // Ignored lets a layout give the label less or more width than its hints, so a long text cannot
  // hold the window open.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize ElidedLabel::sizeHint() const { return Size(chars_); }
QSize ElidedLabel::minimumSizeHint() const { return Size(6); }

bool ElidedLabel::IsElided() const { return Elided(Room()) != OneLine(); }

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&p, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                        Elided(room.width()), foregroundRole());
}

bool ElidedLabel::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    if (IsElided()) {
      QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), OneLine(), this);
    } else {
      QToolTip::hideText();
    }
    // The event ends here, even when the text fits and there is nothing to show.
    return true;
  }
  return QLabel::event(e);
}

QString ElidedLabel::OneLine() const {
  QString line = text();
  // One space for each character keeps the length: "a\r\nb" becomes "a", two spaces, "b".
  for (QChar& c : line)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return line;
}

QString ElidedLabel::Elided(int width) const {
  return fontMetrics().elidedText(OneLine(), mode_, width);
}

int ElidedLabel::Room() const { return contentsRect().width() - 2 * margin(); }

QSize ElidedLabel::Size(int chars) const {
  const QMargins m = contentsMargins();
  return QSize(fontMetrics().averageCharWidth() * chars + 2 * margin() + m.left() + m.right(),
               fontMetrics().height() + 2 * margin() + m.top() + m.bottom());
}

}  // namespace quorvel
