// The window's tools beside a filter palette's own tools: one icon size in
// the palette, and one in the window's tool column, at every interface scale.
#include "filters_ui/FilterFixture.h"
#include "product/window/parts/ToolTable.h"

#include "gui/ToolPalette.h"
#include "kernel/Settings.h"
#include "product/strokes/DataUtils.h"
#include "style/StyleServices.h"

#include <QAction>
#include <QFrame>
#include <QToolButton>

using namespace Veltrin;

namespace {

struct StubTool : DataView::AbstractTool {};

class ToolPaletteIcons : public FilterTest::FilterFixture {};

// The pixel size each button's icon is drawn at, by the buttons' order.
std::vector<QSize> drawnIconSizes(const QWidget& holder)
{
    std::vector<QSize> sizes;
    for (const QToolButton* b : holder.findChildren<QToolButton*>())
        if (b->defaultAction() && !b->defaultAction()->isSeparator())
            sizes.push_back(b->icon().pixmap(b->iconSize()).size());
    return sizes;
}

TEST_F(ToolPaletteIcons, TheWindowsToolsTakeThePalettesIconSize)
{
    for (const double scale : {1.0, 1.5, 2.0}) {
        Style::applyStyle(Style::createStyle(QStringLiteral("ModernDarkShadow")), scale);
        SettingsMap store;
        DataUtils strokes{SettingsGroupRW(&store, QString())};
        StubTool pen, history, hand, zoom;
        QFrame toolFrame;
        ToolTable tools = makeToolTable(&toolFrame, {}, strokes, {&pen, &history, &hand, &zoom}, {});
        // A filter's palette: its own tools are themed names at the palette's size.
        GUI::ToolPalette palette("test");
        for (const char* icon : {"tools/hand", "tools/zoom"}) {
            auto* own = new QAction(&palette);
            own->setProperty("veltrinIcon", QString::fromLatin1(icon));
            own->setCheckable(true);
            palette.addAction(own);
        }
        addToolsToPalette(tools, &palette, 0, true);
        for (const QWidget* holder : {static_cast<QWidget*>(&palette), static_cast<QWidget*>(&toolFrame)}) {
            const std::vector<QSize> sizes = drawnIconSizes(*holder);
            ASSERT_GE(sizes.size(), 6u) << scale;
            for (const QSize& s : sizes)
                EXPECT_EQ(s, sizes.front()) << scale << (holder == &palette ? " palette" : " tool column");
        }
    }
}

} // namespace
