#pragma once
// Who we are: the constants and small texts by which the shared library
// learns which product it runs in (settings paths, titles, links, news feed).
#include <QString>

namespace Veltrin {

int productKind();             // 1 plug-in edition, 2 stand-alone edition
int productId();               // 21
QString productName();         // "Lumidor", untranslated; one path component
QString productNameLower();    // "lumidor"
QString productVersion();      // "11.9"
int productFirstYear();        // 2010
int copyrightFirstYear();      // first year of the About box notice
int copyrightLastYear();       // last year of the About box notice
QString productDisplayName();  // "Lumidor AI", translated in "ProductName" when an application exists
QString productBuildVersion(); // "11.9.1136.30479 plugin"
QString productPageUrl();      // the product page in the interface language
QString newsFeedUrl();         // the news feed request with its query items; empty without an endpoint
QString newsFeedUrl(const QString& endpoint);
unsigned int buildDate(); // local midnight of the build day, seconds since 1970

// Organisation and platform identity.
QString organizationName();        // "VELTRIN"
QString organizationDisplayName(); // translated in "ProductName" when an application exists
QString platformName();            // platform tag of the news feed request

// The web addresses that the maker serves (settings of this build).
QString makerSiteUrl();
QString newsFeedEndpoint();    // the setting "NewsFeedEndpoint"; empty: no request is ever sent
QString supportEmailAddress(); // where users send the log when OpenGL fails

// Parses a compiler date text "Mmm dd yyyy"; 0 (with a critical log line) when
// the month is unknown. Exposed for tests.
unsigned int buildDateFromText(const char* text);

} // namespace Veltrin
