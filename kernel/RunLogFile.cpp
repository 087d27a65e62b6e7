/*
 * Chooses the path for the next run's log and thins out the folder first; the log itself is not
 * created here. The numbered names go into a sorted set, whose front is deleted and whose back
 * gives the next number.
 */
#include "kernel/RunLogFile.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <set>
#include <utility>

namespace Veltrin {

QString nextRunLogFile(const QString& dir)
{
    QDir().mkpath(dir);
    QDir folder(dir);
    int number = -1;
    if (folder.exists() && folder.isReadable()) {
        // The name is part of the entry, so files of both prefixes with the same number are kept
        // apart.
        std::set<std::pair<long long, QString>> numbered;
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (name.size() <= 10)
                continue;
            int start = 0;
            if (name.startsWith(QLatin1String("Veltrin_")))
                start = 8;
            else if (name.startsWith(QLatin1String("VeltrinRPC_")))
                start = 11;
            else
                continue;
            int end = start;
            while (end < name.size() && name.at(end).isDigit() && name.at(end).unicode() < 128)
                ++end;
            // "Veltrin_12.log" passes with two digits and four characters left. The limit of nine
            // digits keeps the highest number plus one within an int.
            if (end == start || end - start > 9 || name.size() - end != 4)
                continue;
            numbered.emplace(name.mid(start, end - start).toLongLong(), name);
        }
        while (numbered.size() > 49) {
            folder.remove(numbered.begin()->second);
            numbered.erase(numbered.begin());
        }
        number = numbered.empty() ? 1 : int(numbered.rbegin()->first + 1);
    }
    const QString path =
        QStringLiteral("%1/%2%3%4").arg(dir, QStringLiteral("Veltrin_")).arg(number).arg(QStringLiteral(".log"));
    std::fprintf(stderr, "\n* * *\n%s\n* * *\n", QFile::encodeName(path).constData());
    return path;
}

} // namespace Veltrin
