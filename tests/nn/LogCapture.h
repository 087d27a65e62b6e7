/*
 * Installs a hook in the runtime's logger and gathers each line with its level in one static list,
 * which tests then search. The list and its mutex are shared by all instances, so one capture
 * should live at a time; constructing another empties the list. Destruction removes the hook but
 * keeps the lines.
 */
#pragma once
// Collects the neural runtime's log lines for the length of a test.

#include "nn/Log.h"

#include <mutex>
#include <string>
#include <vector>

class LogCapture {
public:
    LogCapture()
    {
        std::lock_guard lock(mutex());
        lines().clear();
        Veltrin::NN::set_log_hook(&hook);
    }
    ~LogCapture() { Veltrin::NN::set_log_hook(nullptr); }

    static std::string text()
    {
        std::lock_guard lock(mutex());
        std::string all;
        for (auto& l : lines())
            all += l.second;
        return all;
    }
    static bool has(const std::string& s) { return text().find(s) != std::string::npos; }
    static int count(const std::string& s)
    {
        // Works on a copy and takes no lock itself, because text() locks the same non-recursive
        // mutex. Matches may overlap: "aa" is found twice in "aaa".
        std::string all = text();
        int n = 0;
        for (size_t p = all.find(s); p != std::string::npos; p = all.find(s, p + 1))
            ++n;
        return n;
    }
    static bool hasAt(int level, const std::string& s)
    {
        std::lock_guard lock(mutex());
        for (auto& l : lines())
            if (l.first == level && l.second.find(s) != std::string::npos)
                return true;
        return false;
    }
    static void clear()
    {
        std::lock_guard lock(mutex());
        lines().clear();
    }

private:
    static void hook(int level, const std::string& text)
    {
        std::lock_guard lock(mutex());
        lines().emplace_back(level, text);
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::pair<int, std::string>>& lines()
    {
        static std::vector<std::pair<int, std::string>> l;
        return l;
    }
};
