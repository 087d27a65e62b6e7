#pragma once
// Unattended runs (VELTRIN_UNATTENDED set to a non-empty value other than
// "0"): modal alerts are logged and answered at once instead of waiting for
// a user who is not there.
#include <QLoggingCategory>

namespace Veltrin::GUI {

bool isUnattended();
QLoggingCategory& logGui(); // the category "lib.gui"

} // namespace Veltrin::GUI
