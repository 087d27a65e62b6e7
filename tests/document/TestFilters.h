#pragma once
// Small workspace filters for the binding, creation and smart-filter tests.
// They run on a real job thread: the job inverts the chosen colour channels
// of the active layer's pixels (or fails), and the filter commits the result
// as a "Result" step; as a smart filter it then ends its run.
#include "document/render/WorkJobContext.h"
#include "document/workspace/WorkSpace.h"

#include <QString>

#include <atomic>
#include <map>

namespace DocTest {

class InvertJob : public Veltrin::Document::WorkJobContext {
public:
    struct Request {
        Veltrin::DataStorage::PixelPlane plane;
        uint32_t channels = 0;
        bool fail = false;
    };
    ~InvertJob() override { StopThread(); }

protected:
    void ApplyLocked(void* data) override;
    bool HasWork() override;
    void DoWork() override;

private:
    Request pending_;
    bool has_ = false;
    Request work_;
};

class JobFilter : public Veltrin::Document::WorkSpaceFilter {
    Q_OBJECT
public:
    JobFilter();
    ~JobFilter() override;
    void OnConnectWorkSpace(Veltrin::Document::WorkSpace* ws) override;
    int RunState() const override { return state_.load(); }
    void SaveSettings(Veltrin::SettingsGroupRW& settings, bool smart) override;
    void LoadSettings(const Veltrin::SettingsGroupRO& settings, bool smart) override;

    uint32_t channels = 0x1C; // the colour channels to invert
    // Runs finished per class name, and the order of the binding calls.
    static std::map<QString, int>& Runs();
    static QStringList& Calls();

protected:
    virtual bool Fails() const { return false; }

private slots:
    void FromJob(int code, const void* data);

private:
    Veltrin::Document::WorkSpace* ws_ = nullptr;
    uint32_t layer_ = 0;
    InvertJob job_;
    std::atomic<int> state_{RunIdle};
};

class InvertFilter : public JobFilter {
    Q_OBJECT
    Q_CLASSINFO("FilterName", "Invert{TC}DocumentFilters")
    Q_CLASSINFO("FilterDescription", "Inverts the colours")
public:
    void OnDisconnectWorkSpace() override;
    void OnActivate() override;
};

class FailingFilter : public JobFilter {
    Q_OBJECT
    Q_CLASSINFO("FilterName", "Failing")
protected:
    bool Fails() const override { return true; }
};

class RasterOnlyFilter : public JobFilter {
    Q_OBJECT
    Q_CLASSINFO("FilterName", "PhotoshopFilter")
    Q_CLASSINFO("NoSmartFilter", "")
};

class NotSmartCapableFilter : public JobFilter {
    Q_OBJECT
    Q_CLASSINFO("FilterName", "Plain")
public:
    bool IsSmartFilterCapable() const override { return false; }
};

// Registers the filters above under their class names.
void RegisterTestFilters();

} // namespace DocTest
