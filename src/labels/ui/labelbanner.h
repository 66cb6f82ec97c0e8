// The strip across the top of the label windows that names what they are about.
#pragma once

#include <QLabel>
#include <QPalette>

#include "platform/qt/quorvelpalette.h"

namespace quorvel {

inline QLabel* LabelBanner(const QString& text, QWidget* parent) {
  auto* banner = new QLabel(text, parent);
  banner->setObjectName("Label3");
  banner->setAutoFillBackground(true);
  QPalette colours = banner->palette();
  colours.setColor(QPalette::Window, palette::kTint);
  colours.setColor(QPalette::WindowText, palette::kInk);
  banner->setPalette(colours);
  QFont font = banner->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.15);
  banner->setFont(font);
  banner->setContentsMargins(8, 4, 8, 4);
  return banner;
}

}  // namespace quorvel
