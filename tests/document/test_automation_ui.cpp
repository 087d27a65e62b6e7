// The property-panel base: commands are recorded only when recording is on.
#include "document/ui/BaseAutomationUI.h"
#include "document/blend/LayerCombiner.h"
#include "kernel/SettingsViews.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Veltrin;
using namespace Veltrin::Document;

namespace {

// Counts its Save calls, so the test can tell that nothing is serialised while recording is off.
// The counter is mutable because Save is const.
class Saving : public LayerCombiner {
public:
    Scriptable* Clone() const override { return new Saving(*this); }
    void Save(SettingsGroupRW& group) const override
    {
        ++saves;
        SettingsGroupRW(group, "Combiner").setValue("Mode", Mode());
    }
    mutable int saves = 0;
};

// Connected by signature: the workspace type stays incomplete here.
class Receiver : public QObject {
    Q_OBJECT
public slots:
    void onWrite(const char* command, Veltrin::Document::WorkSpace* ws, Veltrin::SettingsGroupRO* params)
    {
        ++emitted;
        this->command = command;
        workspace = ws;
        // The parameters are read while the signal is being delivered, so the test does not depend
        // on how long the sender keeps the group.
        key = params ? params->prefix() : QString();
        value = params ? params->value("Combiner/Mode") : QVariant();
    }

public:
    int emitted = 0;
    QByteArray command;
    // Starts as a non-null marker, so a null seen later proves that the slot ran and received
    // null.
    WorkSpace* workspace = reinterpret_cast<WorkSpace*>(1);
    QString key;
    QVariant value;
};

// QApplication keeps references to argc and argv, so both must outlive it.
int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};

} // namespace

TEST(BaseAutomationUI, SendCommandRecordsOnlyWhenSwitchedOn)
{
    QApplication app(argc, argv);
    BaseAutomationUI panel;
    EXPECT_FALSE(panel.IsRecording());
    EXPECT_EQ(panel.windowFlags(), QWidget().windowFlags());

    Saving owner;
    owner.SetMode(7);
    Receiver r;
    ASSERT_TRUE(QObject::connect(
        &panel, SIGNAL(WriteCommand(const char*, Veltrin::Document::WorkSpace*, Veltrin::SettingsGroupRO*)), &r,
        SLOT(onWrite(const char*, Veltrin::Document::WorkSpace*, Veltrin::SettingsGroupRO*))));
    panel.SendCommand(&owner, "SetLayerBlendParams", nullptr);
    EXPECT_EQ(r.emitted, 0);
    EXPECT_EQ(owner.saves, 0);

    panel.SetRecording(true);
    panel.SendCommand(&owner, "SetLayerBlendParams", nullptr);
    EXPECT_EQ(r.emitted, 1);
    EXPECT_EQ(owner.saves, 1);
    EXPECT_EQ(r.command, QByteArray("SetLayerBlendParams"));
    EXPECT_EQ(r.workspace, nullptr);
    // The group is rooted at the command name, so the slot's "Combiner/Mode" lies at
    // "SetLayerBlendParams/Combiner/Mode" in the underlying store.
    EXPECT_EQ(r.key, QStringLiteral("SetLayerBlendParams/"));
    EXPECT_EQ(r.value.toInt(), 7);

    // The blend settings compare by value and clone with their class.
    LayerCombiner a, b;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.Mode(), 2);
    EXPECT_EQ(a.Opacity(), 1.0f);
    EXPECT_EQ(a.FillOpacity(), 1.0f);
    b.SetOpacity(0.5f);
    EXPECT_FALSE(a == b);
    LayerCombiner::ptr_t shared(new LayerCombiner(b));
    LayerCombiner::ptr_t other = shared;
    // Both pointers share one combiner until Detach gives the first its own copy: the addresses
    // then differ while the values stay equal.
    shared.Detach();
    EXPECT_NE(shared.get(), other.get());
    EXPECT_TRUE(*shared == *other);
}

#include "test_automation_ui.moc"
