#pragma once
// The current interface language as seen by code below the application object.
#include <QString>

namespace Veltrin {

using InterfaceLanguageSource = QString (*)();

// The application object registers its language accessor here while it lives.
void setInterfaceLanguageSource(InterfaceLanguageSource source);

// The two-letter code of the running application's language; "en" when no
// application object of ours exists.
QString currentInterfaceLanguage();

} // namespace Veltrin
