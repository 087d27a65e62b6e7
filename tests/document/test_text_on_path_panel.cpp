// The text-on-path panel with real widgets over a workspace: an edit lays
// the glyphs out again through the panel's cache, renders what a fresh
// layer with the same records renders, moves the layer to the outline's
// margin and invalidates the old and the new area; one history entry for a
// kept edit, none without a net change; screenshots at three scales. And
// the text-warp icons' light and dark theme forms.
#include "Sandbox.h"

#include "datastorage/PixelPlane.h"
#include "document/model/DocumentData.h"
#include "document/workspace/SceneGraphStandIn.h"
#include "document/vector/TextOnPathLayer.h"
#include "document/vector/TextWarp.h"
#include "document/workspace/WorkSpace.h"
#include "document/ui/ShapesFillUI.h"
#include "document/ui/ShapesStrokeUI.h"
#include "document/ui/TextOnPathLayerUI.h"
#include "gui/ColorPalette.h"
#include "gui/Param.h"
#include "gui/RobotoFont.h"
#include "kernel/VeltrinApplication.h"
#include "style/StyleIcons.h"
#include "style/StyleServices.h"
#include "style/WidgetScaling.h"

#include <QDir>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

namespace {

// The plane format and document size are shared by the workspace and by each reference layer, so
// their rasters can be compared byte for byte.
constexpr ChannelSet kRGBA = kSetRGB | channelBit(kChAlpha);
constexpr ISize kDocSize{400, 300};

// The stand-in graph, keeping every region the workspace invalidates.
class RecordingGraph : public SceneGraphStandIn {
public:
    RecordingGraph() : SceneGraphStandIn(3, false) {}
    // Records first and then forwards, so the base class still handles the invalidation as it
    // would without the recording.
    void InvalidateRects(uint32_t id, ChannelSet channels, const IRegion& region) override
    {
        regions.push_back(region);
        SceneGraphStandIn::InvalidateRects(id, channels, region);
    }
    // Holds one entry per call and grows until a test clears it, so its size counts the
    // invalidations since the last clear().
    std::vector<IRegion> regions;
};

// The application is created once and shared by all tests of the suite, while the style, screen
// size and recent colours are set anew for each test.
class TextOnPathPanel : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The suite setup runs again when the tests are repeated in one process, and the static
        // storage below has room for one application only.
        if (app)
            return;
        VeltrinTest::pointSettingsAtSandbox();
        // Static bytes outlive every test and run no destructor at exit.
        alignas(VeltrinApplication) static unsigned char storage[sizeof(VeltrinApplication)];
        app = VeltrinApplication::create(storage);
        RegisterColorExchangeMetaType();
        getRobotoFont(); // the compiled-in faces: the text renders alike everywhere
    }
    void SetUp() override
    {
        app->settings().remove(QStringLiteral("Gradient")); // the recent colours
        Style::setScreenSizeOverride(QSize(2560, 1440));
        // Tests switch theme and scale without switching back, so each one has to start from this
        // style at scale 1.
        Style::applyStyle(Style::createStyle(QStringLiteral("VeltrinStyle")), 1.0);
    }
    void TearDown() override { Style::setScreenSizeOverride(QSize()); }
    static inline VeltrinApplication* app = nullptr;
};

// Layer 7: "Along the path" at 30 points along a path that turns upwards,
// black, no outline; laid out and placed as the document would hold it.
Layer::ptr_t textLayer(const std::function<void(TextOnPathLayerData&)>& setup = {})
{
    SharedPtr<TextOnPathLayerData> h(new TextOnPathLayerData());
    h->text = QStringLiteral("Along the path");
    h->pointSize = 30;
    // The plane starts at 0 x 0; UpdateContent() below gives it its real size once the text is
    // laid out.
    h->pixels = PixelPlane(kRGBA, kTypeU8, ISize{0, 0});
    QPainterPath p;
    p.moveTo(20, 150);
    p.lineTo(300, 150);
    p.lineTo(300, 20);
    DocPath::ptr_t path(new DocPath());
    path->DataForChange()->paths->push_back(VPathPtr(VPath::FromPainterPath(p)));
    h->textPath = path;
    // Runs after the defaults and before the layout, so a caller's records override the defaults
    // and are part of the first rendering.
    if (setup)
        setup(*h);
    auto* layer = new TextOnPathLayer();
    layer->SetId(7);
    layer->SetChannels(kRGBA);
    // From here the layer and h share one holder, so what UpdateContent() writes through *h is
    // what the layer shows.
    layer->HolderForChange() = h;
    // The layout cache lives in the pool. A pool local to this call means every layer is laid out
    // from scratch, which makes it an independent reference for a panel that reuses its own cache.
    PlanePool pool;
    TextOnPathLayer::UpdateContent(*layer, *h, kDocSize, pool, nullptr);
    return Layer::ptr_t(layer);
}

struct Workspace {
    // Not owned: the workspace holds the graph, so this pointer is valid only as long as ws lives.
    RecordingGraph* graph;
    WorkSpace::ptr_t ws;
};

Workspace textWorkspace()
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize(kDocSize);
    d->SetWorkingChannels(kRGBA);
    d->SetChannelType(kTypeU8);
    d->AddLayer(textLayer(), 0, 0, 0);
    auto graph = std::make_unique<RecordingGraph>();
    // Taken before the move below, which leaves the unique_ptr null.
    RecordingGraph* g = graph.get();
    WorkSpace::ptr_t ws(new WorkSpace(3, false, std::move(graph)));
    DocumentList list;
    list.documents.push_back({std::move(d), QString()});
    ws->SetDocuments(list, {}, true);
    return {g, ws};
}

const TextOnPathLayer& layerIn(const WorkSpace::ptr_t& ws)
{
    // The cast is unchecked and the lookup must succeed, so this is only for workspaces that still
    // hold layer 7. Look the layer up again after an edit: older snapshots keep their own holder,
    // and a reference taken earlier may show the old records.
    return static_cast<const TextOnPathLayer&>(*ws->Document()->FindLayer(7));
}

std::unique_ptr<TextOnPathLayerUI> panelFor(const WorkSpace::ptr_t& ws)
{
    // The const_cast is needed because CreatePropertyUI() is called on a mutable layer. With a
    // null parent the panel belongs to the unique_ptr alone.
    auto* layer = const_cast<TextOnPathLayer*>(&layerIn(ws));
    std::unique_ptr<TextOnPathLayerUI> panel(static_cast<TextOnPathLayerUI*>(layer->CreatePropertyUI(nullptr)));
    panel->start(ws.get());
    panel->show();
    return panel;
}

// The layer's raster in document coordinates.
IRect placedBounds(const Layer& l)
{
    const IRect b = l.Bounds();
    // Floor instead of a bare cast, because a cast rounds towards zero: for a position of -1.5 it
    // gives -1, while floor gives -2.
    const int dx = int(std::floor(l.Position().x)), dy = int(std::floor(l.Position().y));
    return {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
}

// Takes the region away from r; if nothing is left, r is covered. An empty r therefore always
// counts as covered, which is why the caller first asserts that its raster is not empty.
bool covers(const IRegion& region, const IRect& r) { return IRegion(r).subtracted(region).isEmpty(); }

std::vector<uint8_t> bgraOf(const PixelPlane& plane)
{
    // Rows are packed at width * 4 bytes, so two planes compare by pixels alone, whatever their
    // row layout in memory.
    std::vector<uint8_t> out(std::size_t(plane.width()) * plane.height() * 4);
    tGetData(plane, IRect{0, 0, plane.width(), plane.height()}, out.data(), unsigned(plane.width() * 4),
             PixelFormat::bgra8());
    return out;
}

ColorExchange rgb(int r, int g, int b) { return ColorExchange::FromQColor(QColor(r, g, b)); }

template <class W>
W* child(QWidget& panel, const char* name)
{
    W* w = panel.findChild<W*>(QLatin1String(name));
    // ASSERT needs a function returning void, so a missing widget is reported by name here and
    // null is returned.
    EXPECT_TRUE(w) << name;
    return w;
}

} // namespace

TEST_F(TextOnPathPanel, AnEditRendersTheTextAgainAndInvalidatesBothAreas)
{
    // Rows: the edit, how the fresh reference holder gets the same records,
    // and whether the outline's margin moves the layer.
    struct Row {
        const char* name;
        std::function<void(TextOnPathLayerUI&)> edit;
        std::function<void(TextOnPathLayerData&)> same;
        bool moves;
    } rows[] = {
        {"stroke on, width 3 miter",
         [](TextOnPathLayerUI& p) {
             p.Tabs()->setCurrentIndex(1);
             // The edit sets only the width. The stroke mode starts at 0, so the mode 1 expected
             // below has to come from the panel itself.
             child<GUI::Param>(*p.StrokePanel(), "vStrokeWidth")->setValue(3);
         },
         [](TextOnPathLayerData& h) {
             h.stroke.mode = 1;
             h.stroke.width = 3;
         },
         true},
        {"fill red",
         [](TextOnPathLayerUI& p) {
             // Emitting the signal stands for a finished colour choice, without mouse input.
             emit child<GUI::ColorPalette>(*p.FillPanel(), "solidColorPalette")->colorFinished(rgb(255, 0, 0));
         },
         [](TextOnPathLayerData& h) { h.fill.color = rgb(255, 0, 0); }, false},
    };
    for (const Row& r : rows) {
        // A workspace per row keeps one row's edit out of the next row's position and raster.
        Workspace w = textWorkspace();
        const IRect before = placedBounds(layerIn(w.ws));
        const DPoint at = layerIn(w.ws).Position();
        ASSERT_FALSE(before.isEmpty());
        auto panel = panelFor(w.ws);
        // A first edit, so the row's edit finds the panel's cache in use.
        emit child<GUI::ColorPalette>(*panel->FillPanel(), "solidColorPalette")->colorFinished(rgb(0, 0, 255));
        // Drops what the blue edit invalidated, so the count below belongs to the row's edit
        // alone.
        w.graph->regions.clear();
        r.edit(*panel);

        // The plane and position equal a fresh layer's with the same records.
        const Layer::ptr_t reference = textLayer([&](TextOnPathLayerData& h) {
            // The blue of the first edit has to be repeated: the stroke row keeps it, and the red
            // row overwrites it because same() runs afterwards.
            h.fill.color = rgb(0, 0, 255);
            r.same(h);
        });
        const TextOnPathLayer& edited = layerIn(w.ws);
        EXPECT_EQ(edited.Position(), reference->Position()) << r.name;
        EXPECT_EQ(edited.Position() == at, !r.moves) << r.name;
        const PixelPlane& plane = edited.Holder()->pixels;
        const PixelPlane& expected = static_cast<const TextOnPathLayer&>(*reference).Holder()->pixels;
        // Sizes must match first, since the packed bytes alone cannot tell a 2 x 8 plane from a 4
        // x 4 one.
        ASSERT_EQ(plane.size(), expected.size()) << r.name;
        EXPECT_EQ(bgraOf(plane), bgraOf(expected)) << r.name;

        // One invalidation covering the old raster and the new one.
        ASSERT_EQ(w.graph->regions.size(), 1u) << r.name;
        const IRegion& area = w.graph->regions[0];
        // The raster was measured before the blue edit, but still describes the old area, as a
        // change of fill does not move the layer.
        EXPECT_TRUE(covers(area, before)) << r.name;
        EXPECT_TRUE(covers(area, placedBounds(edited))) << r.name;
        if (r.moves) {
            // Guards the two checks above: if the new raster lay inside the old one, invalidating
            // the old area alone would satisfy both.
            EXPECT_FALSE(covers(IRegion(before), placedBounds(edited))) << r.name;
        }

        // The same records again: nothing rendered, nothing invalidated.
        r.edit(*panel);
        EXPECT_EQ(w.graph->regions.size(), 1u) << r.name;
        panel->accept(false);
    }
}

// The panels run in turn on one workspace, and each starts from what the last one left. The first
// keeps width 2, so the second must return to width 2 and black, and the third must fall back to
// width 2 after being discarded.
TEST_F(TextOnPathPanel, AKeptEditIsOneHistoryEntryAndARestoredOneNone)
{
    Workspace w = textWorkspace();
    WorkSpace::ptr_t& ws = w.ws;
    // Holding this pointer keeps the snapshot from before the edit alive, so its layer can be
    // inspected after the document has moved on.
    const DocumentData::ptr_t before = ws->Document();
    const std::size_t steps = ws->History().Root()->entries.size();

    {
        // The inner scope destroys the panel before the history is checked and before the next
        // panel starts.
        auto panel = panelFor(ws);
        panel->Tabs()->setCurrentIndex(1);
        child<GUI::Param>(*panel->StrokePanel(), "vStrokeWidth")->setValue(2);
        panel->accept(true);
    }
    EXPECT_EQ(ws->History().Root()->entries.size(), steps + 1);
    EXPECT_EQ(ws->History().CurrentEntry().name, QStringLiteral("Shapes Layer Property"));
    EXPECT_EQ(layerIn(ws).Holder()->stroke.mode, 1);
    // The snapshot before the edit kept its holder.
    EXPECT_EQ(static_cast<const TextOnPathLayer&>(*before->FindLayer(7)).Holder()->stroke.mode, 0);

    // Fill and stroke set back to the values at start: no entry.
    const DocumentData::ptr_t kept = ws->Document();
    {
        auto panel = panelFor(ws);
        emit child<GUI::ColorPalette>(*panel->FillPanel(), "solidColorPalette")->colorFinished(rgb(0, 0, 255));
        panel->Tabs()->setCurrentIndex(1);
        auto* width = child<GUI::Param>(*panel->StrokePanel(), "vStrokeWidth");
        width->setValue(6);
        // Shows that the edit reached the document before accept(). Without this, a panel that did
        // nothing would also pass the check for no new entry.
        EXPECT_EQ(layerIn(ws).Holder()->stroke.width, 6);
        width->setValue(2);
        panel->Tabs()->setCurrentIndex(0);
        // Black is the colour from textLayer(); the first panel changed only the stroke.
        emit child<GUI::ColorPalette>(*panel->FillPanel(), "solidColorPalette")->colorFinished(rgb(0, 0, 0));
        panel->accept(true);
    }
    EXPECT_EQ(ws->History().Root()->entries.size(), steps + 1);
    EXPECT_EQ(ws->Document(), kept);
    EXPECT_FALSE(ws->History().InTransaction());

    // Discarded: the document exactly as it was, later edits ignored.
    {
        auto panel = panelFor(ws);
        panel->Tabs()->setCurrentIndex(1);
        child<GUI::Param>(*panel->StrokePanel(), "vStrokeWidth")->setValue(9);
        // The width of 9 has already moved the layer here, so accept(false) really has something
        // to take back.
        EXPECT_NE(layerIn(ws).Position(), kept->FindLayer(7)->Position());
        panel->accept(false);
        // The panel outlives accept(), so its widgets can still send changes; this 4 must not
        // arrive in the document.
        child<GUI::Param>(*panel->StrokePanel(), "vStrokeWidth")->setValue(4);
    }
    EXPECT_EQ(ws->Document(), kept);
    EXPECT_EQ(layerIn(ws).Holder()->stroke.width, 2);

    // A layer no longer in the document: no transaction, a disabled panel.
    TextOnPathLayer gone;
    // The document holds only layer 7, so the lookup of this id finds nothing.
    gone.SetId(99);
    std::unique_ptr<BaseAutomationUI> orphan(gone.CreatePropertyUI(nullptr));
    auto* p = static_cast<TextOnPathLayerUI*>(orphan.get());
    p->start(ws.get());
    EXPECT_FALSE(ws->History().InTransaction());
    EXPECT_FALSE(p->isEnabled());
    p->accept(true);
    EXPECT_EQ(ws->Document(), kept);
}

QString screensDir()
{
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/document-screens");
    // Succeeds too when the directory already exists, so each test can call this at any time.
    QDir().mkpath(dir);
    return dir;
}

TEST_F(TextOnPathPanel, ShownAtThreeScalesInBothThemes)
{
    const QString dir = screensDir();
    for (const char* theme : {"VeltrinStyle", "DarkStyle"})
        for (const double scale : {1.0, 1.5, 2.0}) {
            // Applied before the workspace and panel are built, so the widgets are created under
            // the theme and scale being shown.
            Style::applyStyle(Style::createStyle(QLatin1String(theme)), scale);
            Workspace w = textWorkspace();
            auto panel = panelFor(w.ws);
            Style::scaleWidgetToStyle(panel.get(), true);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
            for (int tab = 0; tab < 2; ++tab) {
                panel->Tabs()->setCurrentIndex(tab);
                panel->resize(panel->sizeHint());
                // Runs the event loop briefly, so the tab change and the resize are processed
                // before the grab.
                QTest::qWait(20);
                const QImage shot = panel->grab().toImage();
                // A width of 235 at scale 1, with one pixel of slack for rounding: at 1.5 it is
                // 352.5, cut to 352, so 351 passes.
                EXPECT_GE(shot.width(), int(235 * scale) - 1) << theme << " " << scale;
                EXPECT_TRUE(shot.save(
                    QStringLiteral("%1/text-on-path-%2-%3-%4.png")
                        .arg(dir, tab ? QStringLiteral("stroke") : QStringLiteral("fill"), QLatin1String(theme))
                        .arg(int(scale * 100))));
            }
            EXPECT_EQ(panel->Tabs()->tabText(0), QStringLiteral("Fill"));
            EXPECT_EQ(panel->Tabs()->tabText(1), QStringLiteral("Stroke"));
            panel->accept(false);
        }
}

TEST_F(TextOnPathPanel, WarpIconsAreDrawnForTheLightAndTheDarkTheme)
{
    // Per style: normal and checked forms in both themes, the dark theme's
    // lines lighter than the light theme's; one sheet per theme to look at.
    std::vector<double> lightness[2];
    for (int t = 0; t < 2; ++t) {
        const char* theme = t ? "DarkStyle" : "VeltrinStyle";
        Style::applyStyle(Style::createStyle(QLatin1String(theme)), 1.0);
        // One column of 52 pixels per style, leaving 2 pixels around each 48-pixel icon, with the
        // normal form in the upper row and the checked one in the lower.
        QImage sheet(kWarpStyleCount * 52, 2 * 52, QImage::Format_ARGB32);
        sheet.fill(t ? QColor(45, 45, 45) : QColor(240, 240, 240));
        QPainter painter(&sheet);
        // Style numbers start at 1 while the lightness lists start at 0, hence the shifts by one
        // here and in the last loop.
        for (int style = 1; style <= kWarpStyleCount; ++style) {
            const QString name = QStringLiteral("TextWarp/") + QLatin1String(WarpStyleName(style));
            const QIcon icon = Style::icon(name, QSize(48, 48));
            ASSERT_FALSE(icon.isNull()) << theme << " " << WarpStyleName(style);
            // ARGB32 is not premultiplied, so the grey of a half-transparent pixel is read at its
            // true colour and not darkened by its alpha.
            const QImage normal = icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage checked =
                icon.pixmap(QSize(48, 48), QIcon::Normal, QIcon::On).toImage().convertToFormat(QImage::Format_ARGB32);
            // Only pixels with an alpha above 128 count, which keeps the empty background and
            // faint edges out of the average.
            int painted = 0;
            double sum = 0;
            for (int y = 0; y < normal.height(); ++y)
                for (int x = 0; x < normal.width(); ++x)
                    if (qAlpha(normal.pixel(x, y)) > 128) {
                        ++painted;
                        sum += qGray(normal.pixel(x, y));
                    }
            EXPECT_GT(painted, 100) << theme << " " << WarpStyleName(style);
            // Pushes a value even when nothing was painted, because the check above does not stop
            // the test and the last loop reads one entry per style from both lists.
            lightness[t].push_back(painted ? sum / painted : 0);
            EXPECT_NE(normal, checked) << theme << " " << WarpStyleName(style);
            // Style 3, for example, lands at x = 2 * 52 + 2 = 106.
            painter.drawImage((style - 1) * 52 + 2, 2, normal);
            painter.drawImage((style - 1) * 52 + 2, 54, checked);
        }
        painter.end();
        EXPECT_TRUE(sheet.save(QStringLiteral("%1/text-warp-icons-%2.png").arg(screensDir(), QLatin1String(theme))));
    }
    // Compares the themes style by style on the 0 to 255 grey scale: a light-theme mean of 70
    // needs a dark-theme mean above 130.
    for (int i = 0; i < kWarpStyleCount; ++i)
        EXPECT_GT(lightness[1][std::size_t(i)], lightness[0][std::size_t(i)] + 60) << WarpStyleName(i + 1);
}
