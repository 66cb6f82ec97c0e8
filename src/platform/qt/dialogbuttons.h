// The button row of the programs' small dialogs.
#pragma once

#include <QDialogButtonBox>

namespace quorvel {

// "&Apply" (the default button, named cmdApply) and "&Cancel" (named as given); Cancel rejects
// the dialog, and the caller connects accepted() to what Apply does.
QDialogButtonBox* ApplyCancelButtons(QDialog* dialog, const char* cancelName = "cmdCancel");

}  // namespace quorvel
