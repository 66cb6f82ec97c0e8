/*
 * Creates the button row as a child of the dialog, which owns it from then on; adding it to a
 * layout is left to the caller.
 */
#include "platform/qt/dialogbuttons.h"

#include <QDialog>
#include <QPushButton>

namespace quorvel {

QDialogButtonBox* ApplyCancelButtons(QDialog* dialog, const char* cancelName) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* apply = buttons->addButton("&Apply", QDialogButtonBox::AcceptRole);
  apply->setObjectName("cmdApply");
  apply->setDefault(true);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole)->setObjectName(cancelName);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace quorvel
