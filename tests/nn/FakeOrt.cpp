// A stand-in for the inference library that fails in chosen ways, so that the
// adapter's failure paths run without the real library. The mode is set
// through fake_ort_set_mode by the test, which opens the same library.

#include <onnxruntime_c_api.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

// The C API header only declares this type, so the definition here is free to hold what it needs.
// Callers see a pointer and read it through GetErrorCode and GetErrorMessage in the table below.
struct OrtStatus {
    OrtErrorCode code;
    std::string message;
};

namespace {

enum Mode : int {
    NullBase = 0,    // OrtGetApiBase answers null
    NullTable = 1,   // GetApi answers null
    EnvFails = 2,    // the environment cannot be made
    CoreMLFails = 3, // starts; the CoreML entry fails; sessions fail
    CoreMLWorks = 4, // starts with CoreML; sessions fail
};

// Read again on each call that depends on it, so a test can switch modes without reloading the
// library. Until a mode is set, OrtGetApiBase answers null.
std::atomic<int> mode{NullBase};
std::atomic<int> intraOpThreads{0}; // as the adapter last set it
// One slot for each kind of object handed out, indexed 0 to 7. The slots give distinct non-null
// addresses and their contents are never read.
int dummy[8];

// The result is an opaque token. It must not be dereferenced as a T or freed, which is why the
// matching Release entries do nothing.
template <typename T>
T* handle(int i)
{
    return reinterpret_cast<T*>(&dummy[i]);
}

// In this API a null status means success, so each failure needs an object. The caller owns it and
// gives it back through ReleaseStatus, which deletes it.
OrtStatus* fail(OrtErrorCode code, const char* message) { return new OrtStatus{code, message}; }

OrtApi makeTable()
{
    // Value initialisation leaves the entries not assigned below null. An adapter that starts to
    // use another API function needs an entry here first, or it calls through a null pointer.
    OrtApi t{};
    t.GetErrorCode = [](const OrtStatus* s) noexcept { return s->code; };
    // The text belongs to the status, so it must be copied or used before ReleaseStatus.
    t.GetErrorMessage = [](const OrtStatus* s) noexcept { return s->message.c_str(); };
    t.ReleaseStatus = [](OrtStatus* s) noexcept { delete s; };
    t.CreateThreadingOptions = [](OrtThreadingOptions** out) noexcept -> OrtStatus* {
        *out = handle<OrtThreadingOptions>(0);
        return nullptr;
    };
    t.ReleaseThreadingOptions = [](OrtThreadingOptions*) noexcept {};
    t.SetGlobalInterOpNumThreads = [](OrtThreadingOptions*, int) noexcept -> OrtStatus* { return nullptr; };
    t.SetGlobalIntraOpNumThreads = [](OrtThreadingOptions*, int n) noexcept -> OrtStatus* {
        // Kept so that a test can compare the pool size the adapter asked for with the one it
        // expects.
        intraOpThreads.store(n);
        return nullptr;
    };
    t.SetGlobalSpinControl = [](OrtThreadingOptions*, int) noexcept -> OrtStatus* { return nullptr; };
    t.SetGlobalCustomCreateThreadFn = [](OrtThreadingOptions*, OrtCustomCreateThreadFn) noexcept -> OrtStatus* {
        return nullptr;
    };
    t.SetGlobalCustomThreadCreationOptions = [](OrtThreadingOptions*, void*) noexcept -> OrtStatus* {
        return nullptr;
    };
    t.SetGlobalCustomJoinThreadFn = [](OrtThreadingOptions*, OrtCustomJoinThreadFn) noexcept -> OrtStatus* {
        return nullptr;
    };
    t.CreateEnvWithGlobalThreadPools = [](OrtLoggingLevel, const char*, const OrtThreadingOptions*,
                                          OrtEnv** out) noexcept -> OrtStatus* {
        // Tested inside the call and not while the table is built, because the table is built once
        // and outlives mode changes.
        if (mode.load() == EnvFails)
            return fail(ORT_FAIL, "fake environment failure");
        *out = handle<OrtEnv>(1);
        return nullptr;
    };
    t.ReleaseEnv = [](OrtEnv*) noexcept {};
    t.DisableTelemetryEvents = [](const OrtEnv*) noexcept -> OrtStatus* { return nullptr; };
    t.GetAllocatorWithDefaultOptions = [](OrtAllocator** out) noexcept -> OrtStatus* {
        *out = handle<OrtAllocator>(2);
        return nullptr;
    };
    t.CreateArenaCfgV2 = [](const char* const*, const size_t*, size_t, OrtArenaCfg** out) noexcept -> OrtStatus* {
        *out = handle<OrtArenaCfg>(6);
        return nullptr;
    };
    t.ReleaseArenaCfg = [](OrtArenaCfg*) noexcept {};
    t.CreateCpuMemoryInfo = [](OrtAllocatorType, OrtMemType, OrtMemoryInfo** out) noexcept -> OrtStatus* {
        *out = handle<OrtMemoryInfo>(7);
        return nullptr;
    };
    t.ReleaseMemoryInfo = [](OrtMemoryInfo*) noexcept {};
    t.CreateAndRegisterAllocator = [](OrtEnv*, const OrtMemoryInfo*, const OrtArenaCfg*) noexcept -> OrtStatus* {
        return nullptr;
    };
    t.CreateSessionOptions = [](OrtSessionOptions** out) noexcept -> OrtStatus* {
        *out = handle<OrtSessionOptions>(3);
        return nullptr;
    };
    // A clone has another address than its source (slot 4, not 3), but two clones share one
    // address.
    t.CloneSessionOptions = [](const OrtSessionOptions*, OrtSessionOptions** out) noexcept -> OrtStatus* {
        *out = handle<OrtSessionOptions>(4);
        return nullptr;
    };
    t.ReleaseSessionOptions = [](OrtSessionOptions*) noexcept {};
    t.DisablePerSessionThreads = [](OrtSessionOptions*) noexcept -> OrtStatus* { return nullptr; };
    t.SetSessionExecutionMode = [](OrtSessionOptions*, ExecutionMode) noexcept -> OrtStatus* { return nullptr; };
    t.SetSessionGraphOptimizationLevel = [](OrtSessionOptions*, GraphOptimizationLevel) noexcept -> OrtStatus* {
        return nullptr;
    };
    t.AddSessionConfigEntry = [](OrtSessionOptions*, const char*, const char*) noexcept -> OrtStatus* {
        return nullptr;
    };
    t.DisableMemPattern = [](OrtSessionOptions*) noexcept -> OrtStatus* { return nullptr; };
    t.GetAvailableProviders = [](char*** out, int* count) noexcept -> OrtStatus* {
        // The array is static, so ReleaseAvailableProviders has nothing to free. The first name is
        // one the adapter does not know, which lets a test check how it is reported.
        static const char* names[] = {"FooExecutionProvider", "CoreMLExecutionProvider", "CPUExecutionProvider"};
        *out = const_cast<char**>(names);
        *count = 3;
        return nullptr;
    };
    t.ReleaseAvailableProviders = [](char**, int) noexcept -> OrtStatus* { return nullptr; };
    t.CreateRunOptions = [](OrtRunOptions** out) noexcept -> OrtStatus* {
        *out = handle<OrtRunOptions>(5);
        return nullptr;
    };
    t.ReleaseRunOptions = [](OrtRunOptions*) noexcept {};
    t.AddRunConfigEntry = [](OrtRunOptions*, const char*, const char*) noexcept -> OrtStatus* { return nullptr; };
    // Fails in every mode and leaves the session pointer unwritten, so no model loads even when
    // the start succeeds.
    t.CreateSessionFromArray = [](const OrtEnv*, const void*, size_t, const OrtSessionOptions*,
                                  OrtSession**) noexcept -> OrtStatus* {
        return fail(ORT_INVALID_PROTOBUF, "fake protobuf failure");
    };
    t.ReleaseSession = [](OrtSession*) noexcept {};
    return t;
}

const OrtApi* getApi(uint32_t version) noexcept
{
    // Built on the first call and kept for the life of the library, since the adapter holds on to
    // the pointer.
    static const OrtApi table = makeTable();
    // A version newer than the header this was compiled with is refused in every mode, as a table
    // for it could lack entries.
    return mode.load() == NullTable || version > ORT_API_VERSION ? nullptr : &table;
}

const char* versionString() noexcept { return "fake"; }

const OrtApiBase base{&getApi, &versionString};

} // namespace

extern "C" {

// C linkage keeps the plain name that dlsym looks up.
__attribute__((visibility("default"))) void fake_ort_set_mode(int m) { mode.store(m); }
__attribute__((visibility("default"))) int fake_ort_intra_op_threads() { return intraOpThreads.load(); }

// The first symbol the adapter resolves; the table and the version string are reached through its
// result.
__attribute__((visibility("default"))) const OrtApiBase* OrtGetApiBase() noexcept
{
    return mode.load() == NullBase ? nullptr : &base;
}

__attribute__((visibility("default"))) OrtStatus* OrtSessionOptionsAppendExecutionProvider_CoreML(OrtSessionOptions*,
                                                                                                  uint32_t flags)
{
    // Both the mode and the exact flags value must match. Other flags fail even in CoreMLWorks, so
    // a changed flag in the adapter shows up as a missing accelerator.
    if (mode.load() == CoreMLWorks && flags == 4)
        return nullptr;
    return fail(ORT_EP_FAIL, "fake CoreML failure");
}
}
