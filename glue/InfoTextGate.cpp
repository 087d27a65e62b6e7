#include "glue/InfoTextGate.h"

#include <cctype>

namespace Veltrin::Glue {
namespace {

// The INFO reader's own idea of a blank: ASCII white space only.
bool blank(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u <= 127 && std::isspace(u) != 0;
}

} // namespace

// Walks the text token by token exactly as the INFO reader does, so that a
// brace it would open is never missed: per line, a "#" first is a directive;
// then quoted strings (with backslash escapes), bare words (up to a blank or
// ";"), braces, and ";" which ends the line. Braces inside strings and words
// open nothing, for the reader as for this count; a continuation line begins
// with a string and is walked the same way.
const char* refuseInfoText(std::string_view text, int maxDepth)
{
    int depth = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        std::size_t end = text.find('\n', i);
        if (end == std::string_view::npos)
            end = n;
        std::string_view line = text.substr(i, end - i);
        // The reader stops a line at its first zero byte.
        if (const std::size_t z = line.find('\0'); z != std::string_view::npos)
            line = line.substr(0, z);
        i = end + 1;

        std::size_t p = 0;
        while (p < line.size() && blank(line[p]))
            ++p;
        if (p < line.size() && line[p] == '#')
            return "directive in the parameter text";
        while (p < line.size()) {
            while (p < line.size() && blank(line[p]))
                ++p;
            if (p >= line.size() || line[p] == ';')
                break;
            const char c = line[p];
            if (c == '{') {
                if (++depth > maxDepth)
                    return "parameter tree nested too deeply";
                ++p;
            } else if (c == '}') {
                if (depth > 0)
                    --depth;
                ++p;
            } else if (c == '"') {
                bool escaped = false;
                for (++p; p < line.size() && (escaped || line[p] != '"'); ++p)
                    escaped = !escaped && line[p] == '\\';
                if (p < line.size())
                    ++p; // the closing quote
            } else {
                while (p < line.size() && !blank(line[p]) && line[p] != ';')
                    ++p;
            }
        }
    }
    return nullptr;
}

} // namespace Veltrin::Glue
