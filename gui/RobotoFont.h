#pragma once
#include <QFont>

// The compiled-in Roboto family (registered once per process, with its Medium
// face as the family "Roboto Medium"); a fallback font when the resources are
// missing.
QFont getRobotoFont();
