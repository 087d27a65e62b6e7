/*
 * Turns a model name into plain bytes in memory and keeps recent results for sharing. A cache
 * entry starts load_model when it is made; that finds the file, copies it out of a mapping and
 * lets the current framework decipher it. get_data then waits for the result and hands out a
 * shared pointer, which outlives the entry. One recursive mutex guards the entry list, and a
 * failed load surfaces only when the data is asked for.
 */
#include "nn/ModelFiles.h"
#include "nn/FileMapping.h"
#include "nn/Host.h"
#include "nn/Log.h"
#include "nn/RegularFile.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Veltrin::NN {

std::string_view model_name(ModelId id, RunMode)
{
    // Indexed by the enum's value, so the order must follow ModelId: id 3 gives "Deblur01".
    static constexpr std::string_view names[ModelIdCount] = {
        "Unknown",    "Reserved01", "Reserved02", "Deblur01",   "Reserved04", "Reserved05", "Reserved06",
        "Reserved07", "Reserved08", "Reserved09", "Reserved10", "Reserved11", "Reserved12", "Reserved13",
        "Reserved14", "Reserved15", "Reserved16", "Reserved17", "Reserved18", "Reserved19", "Reserved20",
        "Reserved21", "Reserved22", "Reserved23", "Reserved24", "Reserved25",
    };
    const int i = static_cast<int>(id);
    return i >= 0 && i < ModelIdCount ? names[i] : std::string_view{};
}

std::optional<std::vector<char>> map_model_file(const std::string& path)
{
    if (!missing_or_regular_file(path))
        return std::nullopt;
    std::uintmax_t tooBig = 0;
    try {
        // Mapping costs no memory yet: the size is known before a byte is read.
        FileMapping map(path.c_str(), 0, 0);
        // The bytes are copied because the mapping ends with this block. A file of exactly the
        // limit, 256 MiB, is still read.
        if (map.length() <= maxModelFileBytes)
            return std::vector<char>(map.data(), map.data() + map.length());
        tooBig = map.length();
    } catch (const std::system_error& e) {
        log(4, "Failed to load \"{:s}\": {:s}\n", path, e.what());
    } catch (...) {
        // Failures other than system errors land here too, such as no memory for the copy.
        log(4, "Failed to load \"{:s}\"\n", path);
    }
    // Thrown outside the try block, where catch (...) would have turned it into an empty result.
    // Zero can serve as "not too big" since only lengths above the limit are stored.
    if (tooBig) {
        log(4, "\"{:s}\": {:d} bytes, more than a model can be: not read\n", path, tooBig);
        throw std::runtime_error(damagedModelText);
    }
    return std::nullopt;
}

std::vector<char> load_model(std::string name)
{
    auto fw = framework_shared();
    std::filesystem::path path(name);
    if (!path.has_extension())
        path += fw->model_extension();
    // Only a bare name is looked up; one with a directory is used as given.
    if (!path.has_parent_path()) {
        path = model_file_path(path.filename().string());
        log(1, "locate_model(\"{:s}\") -> \"{:s}\"\n", name, path.string());
    }
    const std::string located = path.string();
    auto bytes = map_model_file(located);
    if (!bytes) {
        log(4, "load_model( \"{:s}\" ), error loading \"{:s}\"\n", name, located);
        throw std::runtime_error(fmt::format("Error loading {:s}", located));
    }
    if (!fw->decrypt_data(*bytes)) {
        log(4, "load_model( \"{:s}\" ), error decrypting \"{:s}\"\n", name, located);
        throw std::runtime_error(fmt::format("Error decrypting {:s}", located));
    }
    // The optional's content is moved explicitly, as returning *bytes alone would copy the whole
    // model.
    return std::move(*bytes);
}

// name_ is declared before pending_ and so is ready when the load starts; std::async gives the
// load its own copy of it.
LoadedModel::LoadedModel(std::string name)
    : lastUse(std::chrono::system_clock::now()), name_(std::move(name)),
      // Where no thread can start for it, the load runs when its data is asked for.
      pending_(std::async(std::launch::async | std::launch::deferred, &load_model, name_))
{
    log(1, "LoadedModel( \"{:s}\" )\n", name_);
}

LoadedModel::~LoadedModel()
{
    log(1, "~LoadedModel \"{:s}\"\n", name_);
    // A load that never got a thread is not run only to be dropped.
    if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
        pending_.wait();
}

// get() empties the future, so later calls return the stored pointer. After a failed load data_
// stays null and a second call would not throw again, which is why get_data drops such an entry.
ModelData LoadedModel::data()
{
    if (pending_.valid())
        data_ = std::make_shared<const std::vector<char>>(pending_.get());
    return data_;
}

LoadedModelsCache::LoadedModelsCache() { entries_.reserve(10); }

LoadedModelsCache& LoadedModelsCache::instance()
{
    // Never destroyed: its entries are cleared by the runtime's teardown, and
    // load threads may still reach it while the process exits.
    static LoadedModelsCache* cache = new LoadedModelsCache;
    return *cache;
}

// The caller must hold mutex_. The entry's address survives growth of the vector, but not its
// replacement or clear().
LoadedModel* LoadedModelsCache::find(std::string_view name)
{
    for (auto& e : entries_)
        if (e->name() == name)
            return e.get();
    return nullptr;
}

void LoadedModelsCache::prefetch(std::string_view name)
{
    log(1, "LoadedModelsCache::prefetch( \"{:s}\" )\n", name);
    std::lock_guard lock(mutex_);
    if (LoadedModel* e = find(name)) {
        e->lastUse = std::chrono::system_clock::now();
        return;
    }
    if (limit != 0 && entries_.size() >= static_cast<size_t>(limit)) {
        // The list cannot be empty here, since the limit is not zero. With limit 10 and ten
        // entries, the one with the earliest lastUse gives up its slot.
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
        // Made before the swap, so the old entry stays if this throws.
        auto fresh = std::make_unique<LoadedModel>(std::string(name));
        std::swap(*oldest, fresh);
        return; // the replaced entry goes with `fresh`, waiting for its load
    }
    entries_.push_back(std::make_unique<LoadedModel>(std::string(name)));
}

ModelData LoadedModelsCache::get_data(std::string_view name)
{
    log(1, "LoadedModelsCache::get_data( \"{:s}\" )\n", name);
    // Held until the load is done, so that no other thread can replace the entry behind e.
    // prefetch locks again, which needs the recursive mutex.
    std::lock_guard lock(mutex_);
    prefetch(name);
    LoadedModel* e = find(name);
    if (!e) {
        log(4, "LoadedModelsCache::get_data(\"{:s}\") - no data found after prefetch\n", name);
        throw std::runtime_error("Loaded cache: data not found after prefetch");
    }
    try {
        return e->data();
    } catch (...) {
        // Searched by address, as e is a plain pointer and erase needs an iterator.
        entries_.erase(std::find_if(entries_.begin(), entries_.end(), [e](const auto& p) { return p.get() == e; }));
        throw;
    }
}

void LoadedModelsCache::clear()
{
    std::vector<std::unique_ptr<LoadedModel>> gone;
    std::lock_guard lock(mutex_);
    gone.swap(entries_);
    // The swap gave the reserved storage away with the old entries.
    entries_.reserve(10);
    gone.clear();
}

std::vector<std::string> LoadedModelsCache::names() const
{
    // The names are copied under the lock, so the caller's list stays valid when entries go.
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
        out.push_back(e->name());
    return out;
}

} // namespace Veltrin::NN
