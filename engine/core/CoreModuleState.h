#pragma once
// The core module's process-wide state in one place: the runtime (live objects, scenes, time,
// routines, the loop's systems), the object slots, the main-thread queue, the log's sinks, the
// resource cache, the authored actions, what the wall clock follows and the few counters beside
// them. Reached through Get(); only core's own files include this header. Runtime::Reset is core's
// part of ResetEngine; the queue, the log, the cache, the actions, the wall clock and the counters
// outlive a reset (the app sets the wall clock at its start and end).
#include "engine/core/ActionRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

struct MainThreadQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
    std::vector<std::function<void()>> running;  // swapped in while draining; keeps its capacity
    std::atomic<std::thread::id> owner{std::this_thread::get_id()};
};

struct LogState {
    struct SinkEntry {
        int id;
        Debug::Sink sink;
    };
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool echo = true;
};

struct ResourceCache {
    struct LoaderEntry {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<const void>(const std::filesystem::path&, const std::string&)> load;
    };
    struct Cached {
        std::shared_ptr<const void> asset;
        bool fromFile;
    };
    using Key = std::pair<std::type_index, std::string>;

    ResourceCache();
    std::filesystem::path root = std::filesystem::path(BRIMLO_SOURCE_DIR) / "content";
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    std::map<Key, Cached> assets;
    std::unordered_map<const void*, std::string> paths;
    std::set<Key> loading;  // to catch an asset that needs itself
};

// What the wall clock follows: the system clock, or a recording's start plus the game's time.
// Read from worker threads (the analytics log's writer stamps its rows).
struct WallClockState {
    std::atomic<bool> following{false};
    std::atomic<std::int64_t> startMs{0};
};

struct CoreModuleState {
    // Inline: the hot paths that reach it (handles, the step) pay one guarded load.
    static CoreModuleState& Get() {
        static CoreModuleState state;
        return state;
    }

    Runtime runtime;
    MainThreadQueue mainThread;
    LogState log;
    ResourceCache resources;
    // Node-based so that listeners may keep pointers to their actions; the built-in ones are
    // added on first use.
    std::map<std::string, Action, std::less<>> actions;
    WallClockState wallClock;
    std::atomic<unsigned> atomicFileCounter{0};  // names the temporary files of whole-or-nothing writes
    int targetFrameRate = 0;
    // Declared last, so freed first at exit: what an object's destructor reaches is still there.
    ObjectRegistry objects;
};

}  // namespace engine
