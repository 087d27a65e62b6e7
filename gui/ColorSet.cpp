/*
 * Keeps one shared set of foreground, background and custom colours and moves it to and from the
 * application settings. shared hands out the living set or makes one; settings are read once an
 * application exists, and written when the application ends or the set is destroyed. m_loaded and
 * m_dirty steer this: reading stops once either is set, and saving skips a set that has neither.
 * If the set dies changed and without an application, its colours wait in unsavedContent for the
 * next one.
 */
#include "gui/ColorSet.h"

#include "kernel/VeltrinApplication.h"

#include <optional>

namespace Veltrin::GUI {

using DataStorage::ColorExchange;

namespace {

const QString kGroup = QStringLiteral("Components/SharedColorSet");

struct Content {
    ColorExchange foreground{2};
    ColorExchange background{2};
    std::vector<ColorSet::CustomColor> custom;
};

// Weak, so the set lives only as long as someone outside holds it.
std::weak_ptr<ColorSet>& instanceRef()
{
    static std::weak_ptr<ColorSet> instance;
    return instance;
}

// The colours of a set that went while no application could store them.
std::optional<Content>& unsavedContent()
{
    static std::optional<Content> content;
    return content;
}

ColorExchange rgb(const QColor& c) { return ColorExchange::FromQColor(c); }

} // namespace

std::shared_ptr<ColorSet> ColorSet::shared()
{
    std::shared_ptr<ColorSet> set = instanceRef().lock();
    if (!set) {
        set.reset(new ColorSet());
        instanceRef() = set;
    } else {
        // Made while no application existed: read the settings now that one may.
        set->loadIfPossible();
        set->watchApplication();
    }
    return set;
}

ColorSet::ColorSet() : m_custom(kCustomCount)
{
    m_foreground = rgb(Qt::black);
    m_background = rgb(Qt::white);
    if (auto& unsaved = unsavedContent()) {
        m_foreground = unsaved->foreground;
        m_background = unsaved->background;
        m_custom = unsaved->custom;
        unsaved.reset();
        // Taken-over colours count as loaded, which keeps loadIfPossible below from replacing
        // them, and as dirty, so that they still get saved.
        m_loaded = true;
        m_dirty = true;
    }
    loadIfPossible();
    watchApplication();
}

ColorSet::~ColorSet()
{
    // save returns false only without an application; an unchanged set then needs no keeping.
    if (!save() && m_dirty)
        unsavedContent() = Content{m_foreground, m_background, m_custom};
}

void ColorSet::watchApplication()
{
    VeltrinApplication* app = VeltrinApplication::instance();
    // The setters and shared call this repeatedly because an application may appear late;
    // comparing the pointer avoids a second connection to the same one.
    if (!app || m_watchedApp == app)
        return;
    m_watchedApp = app;
    // With this as the context object, Qt drops the connection when the set is destroyed.
    connect(app, &VeltrinApplication::ending, this, [this] { save(); });
}

void ColorSet::loadIfPossible()
{
    VeltrinApplication* app = VeltrinApplication::instance();
    // Colours changed before an application existed win over the stored ones.
    if (m_loaded || m_dirty || !app)
        return;
    const SettingsGroupRW group = app->settings(kGroup);
    m_foreground = ColorExchange::Load(group, "ForegroundColor", rgb(Qt::black));
    m_background = ColorExchange::Load(group, "BackgroundColor", rgb(Qt::white));
    const SettingsGroupRO customGroup(group, QStringLiteral("customColors"));
    for (int n = 1; n <= kCustomCount; ++n) {
        CustomColor& slot = m_custom[std::size_t(n - 1)];
        slot = CustomColor();
        const QString key = QString::number(n);
        slot.drawn = customGroup.value(key + QStringLiteral("/drawed"), 0u).toUInt();
        // Above 0xFFFFFF means the alpha byte isn't zero: 0xFF102030 marks a filled slot,
        // 0x00102030 an empty one.
        if (slot.drawn > 0xFFFFFFu) {
            slot.name = customGroup.value(key + QStringLiteral("/name"), QString()).toString();
            slot.color = ColorExchange::Load(customGroup, key.toLatin1().constData(), rgb(Qt::transparent));
        } else {
            slot.drawn = 0;
        }
    }
    m_loaded = true;
}

bool ColorSet::save()
{
    VeltrinApplication* app = VeltrinApplication::instance();
    if (!app)
        return false;
    if (!m_loaded && !m_dirty)
        return true; // never read: keep what is stored
    SettingsGroupRW group = app->settings(kGroup);
    ColorExchange::Save(group, "ForegroundColor", m_foreground);
    ColorExchange::Save(group, "BackgroundColor", m_background);
    SettingsGroupRW customGroup(group, QStringLiteral("customColors"));
    customGroup.remove(QString());
    for (int n = 1; n <= kCustomCount; ++n) {
        const CustomColor& slot = m_custom[std::size_t(n - 1)];
        const QString key = QString::number(n);
        if (slot.drawn > 0xFFFFFFu) {
            // Saving a colour clears its sub-group: the colour goes first.
            ColorExchange::Save(customGroup, key.toLatin1().constData(), slot.color);
            customGroup.setValue(key + QStringLiteral("/name"), slot.name);
        }
        // Empty slots get this entry alone, without a name or colour.
        customGroup.setValue(key + QStringLiteral("/drawed"), uint(slot.drawn));
    }
    // Stored and held colours now agree, so a later loadIfPossible needn't read.
    m_loaded = true;
    m_dirty = false;
    return true;
}

void ColorSet::setForegroundColor(ColorExchange color)
{
    watchApplication();
    if (!color.IsEqual(m_foreground, false)) {
        m_foreground = color;
        m_dirty = true;
        emit foregroundChanged(color);
    }
    // Sent even when the colour is the same as before, unlike foregroundChanged.
    emit foregroundInstalled(color);
}

void ColorSet::setBackgroundColor(ColorExchange color)
{
    watchApplication();
    if (!color.IsEqual(m_background, false)) {
        m_background = color;
        m_dirty = true;
        emit backgroundChanged(color);
    }
    emit backgroundInstalled(color);
}

void ColorSet::setCustomColor(int index, ColorExchange color)
{
    if (index < 0 || index >= kCustomCount)
        return;
    watchApplication();
    CustomColor& slot = m_custom[std::size_t(index)];
    const QRgb rgba = color.ToQColor({}).rgba();
    // A transparent colour empties a filled slot; a transparent colour on an empty slot, or an
    // equal colour at the same alpha, changes nothing; the rest is stored. The index counts from 0
    // while the settings keys count from 1, so index 0 is saved under "1".
    if (qAlpha(rgba) != qAlpha(slot.drawn)) {
        if (qAlpha(rgba) == 0) {
            slot.drawn = 0; // emptied; the colour stays
            m_dirty = true;
            emit customChanged(index);
            return;
        }
    } else if (qAlpha(rgba) == 0 || color.IsEqual(slot.color, false)) {
        return;
    }
    slot.drawn = rgba;
    slot.color = color;
    m_dirty = true;
    emit customChanged(index);
}

} // namespace Veltrin::GUI
