#pragma once
// Model files: their names, reading them whole, and the process-wide cache of
// loaded model bytes (at most ten models, least recently used replaced).

#include "nn/Framework.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrin::NN {

enum class ModelId : int {
    Unknown = 0,
    Reserved01,
    Reserved02,
    Deblur = 3,
    Reserved04,
    Reserved05,
    Reserved06,
    Reserved07,
    Reserved08,
    Reserved09,
    Reserved10,
    Reserved11,
    Reserved12,
    Reserved13,
    Reserved14,
    Reserved15,
    Reserved16,
    Reserved17,
    Reserved18,
    Reserved19,
    Reserved20,
    Reserved21,
    Reserved22,
    Reserved23,
    Reserved24,
    Reserved25,
};
constexpr int ModelIdCount = 26;

// File stem of a model; empty for ids above 25. The run mode does not matter.
std::string_view model_name(ModelId id, RunMode mode = RunMode::Unknown);

// Why a model file that cannot be a whole model is refused.
inline constexpr const char* damagedModelText = "The model file is damaged or incomplete";

// The biggest model file read; the product's models are a few MiB.
inline constexpr std::uintmax_t maxModelFileBytes = std::uintmax_t(256) << 20;

// The whole file, or nothing when it cannot be read (logged). A file bigger
// than maxModelFileBytes is not read: std::runtime_error(damagedModelText).
std::optional<std::vector<char>> map_model_file(const std::string& path);

// Finds, reads and deciphers a model; throws std::runtime_error on failure.
std::vector<char> load_model(std::string name);

// Plain model bytes shared with whoever reads them, so that an entry that is
// replaced meanwhile never frees bytes still in use.
using ModelData = std::shared_ptr<const std::vector<char>>;

class LoadedModel {
public:
    explicit LoadedModel(std::string name); // starts the load on a thread of its own
    ~LoadedModel();
    LoadedModel(const LoadedModel&) = delete;
    LoadedModel& operator=(const LoadedModel&) = delete;

    const std::string& name() const { return name_; }
    // Waits for the load; rethrows its failure.
    ModelData data();

    std::chrono::system_clock::time_point lastUse;

private:
    std::string name_;
    std::future<std::vector<char>> pending_;
    ModelData data_;
};

class LoadedModelsCache {
public:
    static LoadedModelsCache& instance();

    // Makes sure an entry for the name exists and marks it as used now.
    void prefetch(std::string_view name);
    // The model's plain bytes, waiting for the load. A failed load is thrown
    // every time it is asked for: its entry is dropped, so the next request
    // reads the file again.
    ModelData get_data(std::string_view name);
    void clear();

    std::vector<std::string> names() const;
    int limit = 10; // entries kept; 0 means no limit

private:
    LoadedModelsCache();
    LoadedModel* find(std::string_view name);

    mutable std::recursive_mutex mutex_;
    std::vector<std::unique_ptr<LoadedModel>> entries_;
};

} // namespace Veltrin::NN
