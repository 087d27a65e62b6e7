// The two preset dialogs' titles as the English interface shows them: the
// product's preset box names the direction, the filters' preset selector
// titles both dialogs by the list they show.
#include "document/PresetFixture.h"
#include "document/ui/PresetsDialog.h"
#include "kernel/AppFixture.h"
#include "product/presets/PresetDlg.h"

using Veltrin::PresetDlg;
using VeltrinTest::AppTest;

namespace {

class PresetDialogTitles : public AppTest {};

TEST_F(PresetDialogTitles, EachPathSaysWhatItShows)
{
    startApp();
    // The translators load on a change of language only.
    app->switchLanguage(QStringLiteral("de"));
    app->switchLanguage(QStringLiteral("en"));
    EXPECT_EQ(PresetDlg(true, nullptr).windowTitle(), QStringLiteral("Import Presets"));
    EXPECT_EQ(PresetDlg(false, nullptr).windowTitle(), QStringLiteral("Export Presets"));
    DocTest::TestPresets presets;
    EXPECT_EQ(Veltrin::Document::ImportPresetsDialog(&presets, nullptr).windowTitle(),
              QStringLiteral("User Presets"));
    EXPECT_EQ(Veltrin::Document::ExportPresetsDialog(&presets, nullptr).windowTitle(),
              QStringLiteral("User Presets"));
}

} // namespace
