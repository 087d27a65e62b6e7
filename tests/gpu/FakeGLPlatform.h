/*
 * Constructing a FakeGLPlatform puts it in place of the installed GLPlatform, and destroying it
 * puts the former one back, so code under test reaches it without being handed a pointer. Format
 * requests, context creations and make or clear calls leave traces in public fields, while flags,
 * maps and sets filled by the test decide the answers. A context keeps a reference to its platform
 * and writes to it on makeCurrent and on destruction, so the platform must outlive its contexts.
 */
#pragma once
// A context layer of the tests' own: contexts that only record what is done
// with them, and GL query results set by the test.
#include "platform/GLPlatform.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class FakeGLPlatform;

class FakeGLContext final : public Veltrin::Platform::GLContext {
public:
    FakeGLContext(FakeGLPlatform& platform, int id, Veltrin::Platform::GLFormatRequest request);
    ~FakeGLContext() override;

    Veltrin::Platform::GLFormatValues obtained() const override { return obtained_; }
    void setView(QWindow* window) override { view_ = window; }
    QWindow* view() const override { return view_; }
    bool makeCurrent() override;
    void update() override {}
    void swapBuffers() override { ++swaps; }
    bool keepsBackBuffer() const override { return true; }
    void setSwapInterval(int interval) override { interval_ = interval; }
    int swapInterval() const override { return interval_; }

    int id;
    int swaps = 0;
    Veltrin::Platform::GLFormatRequest request;

private:
    FakeGLPlatform& platform_;
    Veltrin::Platform::GLFormatValues obtained_;
    QWindow* view_ = nullptr;
    // Stays -1 until setSwapInterval is called, so a test can tell whether an interval was set.
    int interval_ = -1;
};

class FakeGLPlatform final : public Veltrin::Platform::GLPlatform {
public:
    FakeGLPlatform() { previous_ = replace(this); }
    // Reinstalls whatever was found at construction, so nested fakes have to be destroyed in
    // reverse order.
    ~FakeGLPlatform() override { replace(previous_); }

    std::optional<Veltrin::Platform::GLPixelFormat>
    choosePixelFormat(const Veltrin::Platform::GLFormatRequest& request) override
    {
        // Recorded before the refusal, so a test also sees the requests that were turned down.
        requests.push_back(request);
        if (refuseFormat)
            return std::nullopt;
        return Veltrin::Platform::GLPixelFormat{request};
    }
    std::unique_ptr<Veltrin::Platform::GLContext>
    createContext(const Veltrin::Platform::GLPixelFormat& format) override
    {
        // Counts attempts, not successes: one refused creation leaves contextsCreated at 1 and
        // lastId at 0.
        ++contextsCreated;
        if (refuseContext)
            return nullptr;
        return std::make_unique<FakeGLContext>(*this, ++lastId, format.request);
    }
    Veltrin::Platform::GLContext* currentContext() const override { return current; }
    void clearCurrentContext() override
    {
        current = nullptr;
        events.push_back("clear");
    }
    void prepareWindow(QWindow*, const Veltrin::Platform::GLFormatRequest&) override {}

    const char* glString(unsigned name) override
    {
        auto it = strings.find(name);
        // The pointer leads into the map's own string and holds only until that entry is changed
        // or removed.
        return it == strings.end() ? nullptr : it->second.c_str();
    }
    int glInteger(unsigned name) override
    {
        auto it = integers.find(name);
        return it == integers.end() ? 0 : it->second;
    }
    // Reading does not reset the value, unlike glGetError, so it stays until the test changes it.
    unsigned glError() override { return error; }
    int proxyTextureWidth(int internalFormat, unsigned, unsigned) override
    {
        // Width 0 is how a GL proxy texture reports an unsupported format; 16 stands for any
        // accepted one.
        return refusedInternalFormats.count(internalFormat) ? 0 : 16;
    }
    void* procAddress(const char* name) override
    {
        // Only its address matters: it gives found entry points a non-null value, which must not
        // be called.
        static char symbol;
        return missingEntryPoints.count(name) ? nullptr : &symbol;
    }

    // What the tests set.
    bool refuseFormat = false;
    bool refuseContext = false;
    std::map<unsigned, std::string> strings;
    std::map<unsigned, int> integers;
    std::set<int> refusedInternalFormats;
    std::set<std::string> missingEntryPoints;
    unsigned error = 0;
    // Copied into a context at its construction, so a change here reaches only contexts created
    // afterwards.
    Veltrin::Platform::GLFormatValues obtained{24, 0, 24, 0, true};

    // What the tests read.
    std::vector<Veltrin::Platform::GLFormatRequest> requests;
    std::vector<std::string> events; // "make <id>", "clear"
    int contextsCreated = 0;
    Veltrin::Platform::GLContext* current = nullptr;
    int lastId = 0;

private:
    Veltrin::Platform::GLPlatform* previous_ = nullptr;
};

inline FakeGLContext::FakeGLContext(FakeGLPlatform& platform, int i, Veltrin::Platform::GLFormatRequest r)
    : id(i), request(r), platform_(platform), obtained_(platform.obtained)
{}

inline FakeGLContext::~FakeGLContext()
{
    // Destroying a context that is not current must leave the current one alone. No "clear" event
    // is recorded here.
    if (platform_.current == this)
        platform_.current = nullptr;
}

inline bool FakeGLContext::makeCurrent()
{
    platform_.current = this;
    platform_.events.push_back("make " + std::to_string(id));
    return true;
}
