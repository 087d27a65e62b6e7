#pragma once
#include <QFont>

// The compiled-in Roboto family (registered once per process); a fallback
// font when the resources are missing.
QFont getRobotoFont();
