/*
 * Writes lines to syslog and builds the language list from the locale environment. Both read the
 * environment on each call, so a change to it takes effect at the next one.
 */
#include "platform/SystemLog.h"

#include <cstdlib>
#include <cstring>
#include <syslog.h>

namespace Veltrin::Platform {

void systemLogLine(const std::string& text)
{
    const char* off = std::getenv("VELTRIN_NO_SYSLOG");
    if (off && *off && std::strcmp(off, "0") != 0)
        return;
    ::syslog(LOG_USER | LOG_NOTICE, "%s", text.c_str());
}

namespace {

void addLocale(std::vector<std::string>& out, std::string v)
{
    // Cutting comes before the comparisons, so "C.UTF-8" is dropped as "C" and "de_DE.UTF-8"
    // counts as a duplicate of "de_DE". The first occurrence keeps its place in the order.
    size_t cut = v.find_first_of(".@");
    if (cut != std::string::npos)
        v.resize(cut);
    if (v.empty() || v == "C" || v == "POSIX")
        return;
    for (const auto& e : out)
        if (e == v)
            return;
    out.push_back(v);
}

} // namespace

std::vector<std::string> preferredLanguages()
{
    std::vector<std::string> out;
    // LANGUAGE is honoured only when a locale is set at all, as gettext does.
    const char* lcAll = std::getenv("LC_ALL");
    const char* lcMsg = std::getenv("LC_MESSAGES");
    const char* lang = std::getenv("LANG");
    auto set = [](const char* v) { return v && *v; };
    // The first variable that is set and not empty wins: LC_ALL, LC_MESSAGES, then LANG.
    const char* effective = set(lcAll) ? lcAll : set(lcMsg) ? lcMsg : set(lang) ? lang : nullptr;
    const char* language = std::getenv("LANGUAGE");
    if (set(language) && effective && std::strcmp(effective, "C") != 0 && std::strcmp(effective, "POSIX") != 0) {
        std::string s(language);
        size_t start = 0;
        while (start <= s.size()) {
            size_t end = s.find(':', start);
            if (end == std::string::npos)
                end = s.size();
            addLocale(out, s.substr(start, end - start));
            start = end + 1;
        }
    }
    // Comes last, so LANGUAGE entries rank higher: LANGUAGE "de:en" with LANG "de_DE.UTF-8" gives
    // de, en, de_DE.
    if (effective)
        addLocale(out, effective);
    return out;
}

} // namespace Veltrin::Platform
