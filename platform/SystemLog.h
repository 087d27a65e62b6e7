#pragma once
// The system log (syslog) and the user's preferred languages: the Linux
// stand-ins for NSLog and NSLocale.
#include <string>
#include <vector>

namespace Veltrin::Platform {

// Sends one line to syslog. Does nothing when the environment variable
// VELTRIN_NO_SYSLOG is set to a non-empty value other than "0".
void systemLogLine(const std::string& text);

// The user's preferred languages, most preferred first, from LANGUAGE
// (colon-separated), LC_ALL, LC_MESSAGES and LANG, with encoding and modifier
// removed ("de_DE.UTF-8@euro" gives "de_DE"); "C" and "POSIX" are left out.
std::vector<std::string> preferredLanguages();

} // namespace Veltrin::Platform
