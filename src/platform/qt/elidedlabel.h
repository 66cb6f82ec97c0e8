// A one-line label whose text is cut to the room it has (with "..."), so that a long file name,
// record or status never widens its window or pushes its neighbours out of sight. Shared by the
// diagram tool and the converter.
#pragma once

#include <QLabel>

namespace quorvel {

// text() keeps the whole text; while it is cut and no other tooltip is set, the whole text is
// shown as the tooltip. The label asks for room for preferredChars characters and makes do with
// a few.
class ElidedLabel : public QLabel {
 public:
  ElidedLabel(Qt::TextElideMode mode, int preferredChars, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // True while the text does not fit and is shown cut.
  bool IsElided() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* e) override;

 private:
  QString OneLine() const;
  QString Elided(int width) const;
  int Room() const;
  QSize Size(int chars) const;

  Qt::TextElideMode mode_;
  int chars_;
};

}  // namespace quorvel
