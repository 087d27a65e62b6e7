// The interface languages of the application object.
#include "kernel/SettingsFiles.h"
#include "kernel/Logger.h"
#include "kernel/ProductIdentity.h"
#include "kernel/VeltrinApplication.h"

#include <QComboBox>
#include <QFile>
#include <QLibraryInfo>

using namespace Veltrin;

namespace {

const QString kTranslations = QStringLiteral(":/translate/Translations/");

bool isLanguageCode(const QString& code)
{
    return code.size() == 2 && code.at(0) >= QLatin1Char('a') && code.at(0) <= QLatin1Char('z') &&
           code.at(1) >= QLatin1Char('a') && code.at(1) <= QLatin1Char('z');
}

struct LanguageRow {
    const char* code;
    const char* name;
};

const LanguageRow kLanguageTable[] = {
    {"en", "English"},   {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"}, {"it", "Italiano"},
    {"pt", "Português"}, {"jp", "日本語"},  {"cn", "简体中文"}, {"ru", "Русский"},
};

// Whole two-letter codes of a blank-separated list.
bool listContains(const QString& list, const QString& code)
{
    return list.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(code);
}

} // namespace

void VeltrinApplication::readLanguageOverrides()
{
    const std::unique_ptr<QSettings> system = openSettingsStore(QSettings::SystemScope, productName());
    const QString forced = system->value(QStringLiteral("ForceLang"), QString()).toString().trimmed().toLower();
    // Only a real language code may be forced: it ends up in file names and settings.
    m_forcedLanguage = isLanguageCode(forced) ? forced : QString();
    if (!forced.isEmpty() && m_forcedLanguage.isEmpty())
        qCWarning(logKernel(), "Ignoring ForceLang \"%s\": not a language code", qUtf8Printable(forced));
    if (!m_forcedLanguage.isEmpty()) {
        m_languageList = m_forcedLanguage;
        return;
    }
    QFile langFile(kTranslations + QStringLiteral("lang.txt"));
    if (langFile.open(QIODevice::ReadOnly)) {
        QByteArray data = langFile.readAll();
        const int nul = data.indexOf('\0');
        if (nul >= 0)
            data.truncate(nul);
        const QString text = QString::fromLatin1(data).simplified();
        if (!text.isEmpty())
            m_languageList = text;
    }
}

bool VeltrinApplication::loadTranslation(QTranslator& translator, const QString& file, const QString& fallbackDir)
{
    bool ok = translator.load(kTranslations + file);
    if (!ok && !fallbackDir.isEmpty())
        ok = translator.load(file, fallbackDir);
    if (ok)
        qCDebug(logKernel(), "Loaded translation: %s", qUtf8Printable(file));
    else
        qCWarning(logKernel(), "Error loading translation: %s", qUtf8Printable(file));
    return ok;
}

void VeltrinApplication::switchLanguage(const QString& requested)
{
    if (requested == m_currentLanguage)
        return;
    QString code = m_forcedLanguage.isEmpty() ? requested.toLower() : m_forcedLanguage;
    static const char* const digits[] = {"en", "de", "fr", "es", "ru", "it", "pt", "jp", "en", "en"};
    if (code.size() == 1 && code.at(0).isDigit())
        code = QString::fromLatin1(digits[code.at(0).digitValue()]);
    if (code == QLatin1String("sp"))
        code = QStringLiteral("es");
    // Whole codes only: a fragment such as "e" must not pass as a language.
    if (!isLanguageCode(code) || !listContains(m_languageList, code))
        code = QStringLiteral("en");

    const QString prefix = productName().toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
    // Qt names Japanese "ja".
    const QString qtCode = code == QLatin1String("jp") ? QStringLiteral("ja") : code;
    const QString qtFile = QStringLiteral("qt_") + qtCode + QStringLiteral(".qm");
    bool qtOk = m_qtTranslator.load(kTranslations + qtFile) ||
                m_qtTranslator.load(qtFile, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    if (!qtOk && code == QLatin1String("en"))
        qtOk = true;
    if (qtOk)
        qCDebug(logKernel(), "Loaded translation: %s", qUtf8Printable(qtFile));
    else
        qCWarning(logKernel(), "Error loading translation: %s", qUtf8Printable(qtFile));
    loadTranslation(m_libraryTranslator, QStringLiteral("veltrinlib_") + code + QStringLiteral(".qm"));
    loadTranslation(m_productTranslator, prefix + QLatin1Char('_') + code + QStringLiteral(".qm"));

    if (m_store.value(QStringLiteral("LangNo"), QString()).toString() != code)
        m_store.setValue(QStringLiteral("LangNo"), code);
    m_currentLanguage = code;
    emit languageChanged(code);
}

void VeltrinApplication::fillLanguageCombo(QComboBox* combo)
{
    if (!combo)
        return;
    combo->clear();
    combo->setIconSize(QSize(0, 0));
    for (const LanguageRow& row : kLanguageTable) {
        const QString code = QString::fromLatin1(row.code);
        if (listContains(m_languageList, code))
            combo->addItem(QIcon(), QString::fromUtf8(row.name), code);
    }
    int index = combo->findData(m_currentLanguage, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index >= 0 ? index : 0);
    combo->setEnabled(m_forcedLanguage.isEmpty());
}
