/*
 * Answers who the product is with constants, and builds the product page link, the news feed
 * request and the build date. The links draw on the constants and on the interface language at the
 * time of the call, so a changed name, id or version shows up in them as well. The feed's base
 * address comes from the application's settings.
 */
#include "kernel/ProductIdentity.h"

#include "kernel/InterfaceLanguage.h"
#include "kernel/Logger.h"
#include "kernel/VeltrinApplication.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QUrl>
#include <QUrlQuery>
#include <cstring>
#include <ctime>

namespace Veltrin {

int productKind() { return 1; }
int productId() { return 21; }
QString productName() { return QStringLiteral("Lumidor"); }
QString productNameLower() { return productName().toLower(); }
QString productVersion() { return QStringLiteral("11.9"); }
int productFirstYear() { return 2010; }
int copyrightFirstYear() { return productFirstYear(); }
int copyrightLastYear() { return 2026; }
QString productBuildVersion() { return QStringLiteral("11.9.1136.30479 plugin"); }

QString productDisplayName()
{
    // The macro only marks the text for the translation tools; the lookup happens at each call and
    // so follows a change of language.
    static const char* const text = QT_TRANSLATE_NOOP("ProductName", "Lumidor AI");
    if (QCoreApplication::instance())
        return QCoreApplication::translate("ProductName", text);
    return QString::fromUtf8(text);
}

QString organizationName() { return QStringLiteral("VELTRIN"); }

QString organizationDisplayName()
{
    static const char* const text = QT_TRANSLATE_NOOP("ProductName", "VELTRIN");
    if (QCoreApplication::instance())
        return QCoreApplication::translate("ProductName", text).trimmed();
    return QString::fromUtf8(text);
}

QString platformName() { return QStringLiteral("linux-x64"); }

QString makerSiteUrl() { return QStringLiteral("https://www.veltrin.com"); }
// No address is built in: the feed is fetched only where the setting names one.
QString newsFeedEndpoint()
{
    auto* app = VeltrinApplication::instance();
    if (!app)
        return QString();
    // Trimming makes a setting of blanks count as empty, which newsFeedUrl answers with an empty
    // string.
    return app->settings().value(QStringLiteral("NewsFeedEndpoint")).toString().trimmed();
}
QString supportEmailAddress() { return QStringLiteral("support@veltrin.com"); }

QString productPageUrl()
{
    QString url = makerSiteUrl() + QStringLiteral("/en/%1/index.php").arg(productNameLower());
    // Swaps the language part of the path: with "de", "/en/lumidor/index.php" becomes
    // "/de/lumidor/index.php".
    url.replace(QStringLiteral("/en/"), QLatin1Char('/') + currentInterfaceLanguage() + QLatin1Char('/'));
    if (!url.contains(QLatin1Char('?')))
        url += QStringLiteral("?utm_source=btn");
    return url;
}

QString newsFeedUrl() { return newsFeedUrl(newsFeedEndpoint()); }

QString newsFeedUrl(const QString& endpoint)
{
    if (endpoint.isEmpty())
        return QString();
    QUrl url(endpoint);
    // Starts from the query the endpoint already has, so its own items are kept and the others
    // follow them.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("lang"), currentInterfaceLanguage());
    query.addQueryItem(QStringLiteral("appid"), QString::number(productId()));
    query.addQueryItem(QStringLiteral("platform"), platformName());
    query.addQueryItem(QStringLiteral("os"), QSysInfo::prettyProductName());
    query.addQueryItem(QStringLiteral("ver"), productVersion());
    url.setQuery(query);
    return url.toString();
}

unsigned int buildDateFromText(const char* text)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    tm.tm_mon = -1;
    for (int i = 0; i < 12 && text; ++i)
        if (std::strncmp(text, months[i], 3) == 0)
            tm.tm_mon = i;
    // The month is still -1 for a null text too, so this return also keeps null away from strlen
    // below.
    if (tm.tm_mon < 0) {
        qCCritical(logKernel(), "BD: tm_mon < 0\n");
        return 0;
    }
    int day = 0, year = 0;
    // The columns are fixed: in "Mar  5 2024" the day starts at 4 and the year at 7, and atoi
    // skips the blank that pads a one-digit day.
    if (std::strlen(text) >= 11) {
        day = std::atoi(text + 4);
        year = std::atoi(text + 7);
    }
    tm.tm_mday = day;
    tm.tm_year = year - 1900;
    // A negative value lets mktime find out whether summer time held on that day.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // A failed conversion (-1) and days before 1970 both come out as 0.
    return t < 0 ? 0u : static_cast<unsigned int>(t);
}

// The date is that of the last compilation of this source, so a build that does not recompile it
// keeps the earlier day.
unsigned int buildDate() { return buildDateFromText(__DATE__); }

} // namespace Veltrin
