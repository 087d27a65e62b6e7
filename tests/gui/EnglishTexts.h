#pragma once
// The product's English texts for widgets made without the application
// object, which installs the translations itself: the library's and the
// product's English catalogues for the helper's lifetime, so that a panel
// and its screenshot show what the product shows ("Image Sharpening"), not
// the source texts ("Traditional alghorithm").
//
//   EnglishTexts english;
//   ASSERT_TRUE(english.loaded());
#include "resources/Resources.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <memory>
#include <vector>

class EnglishTexts {
public:
    EnglishTexts()
    {
        Veltrin::registerLibraryResources();
        for (const char* name : {"veltrinlib_en", "lumidor_en"}) {
            auto t = std::make_unique<QTranslator>();
            if (!t->load(QStringLiteral(":/translate/Translations/%1.qm").arg(QLatin1String(name))))
                continue;
            QCoreApplication::installTranslator(t.get());
            translators_.push_back(std::move(t));
        }
    }
    ~EnglishTexts()
    {
        for (const auto& t : translators_)
            QCoreApplication::removeTranslator(t.get());
    }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;

    bool loaded() const { return translators_.size() == 2; }

private:
    std::vector<std::unique_ptr<QTranslator>> translators_;
};
