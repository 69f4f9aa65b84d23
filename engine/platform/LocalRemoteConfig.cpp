/*
 * Keeps remote configuration values in three layers: defaults, values fetched but not in force,
 * and active values that GetValue prefers. FetchAsync reads the server file on a worker and posts
 * the result to the main thread; ActivateAsync then makes it active and has the worker save it for
 * the next run's constructor. Core is changed on the calling or main thread, not by the worker,
 * which gets copies and hands its results back.
 */
#include "engine/platform/LocalRemoteConfig.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/FileKind.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SetAside.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Reachability.h"

#include <ctime>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(fs::path dataDir, std::optional<fs::path> serverFile,
                                     const IReachability& reachability)
    : activatedFile_(dataDir.empty() ? fs::path() : std::move(dataDir) / kActivatedFileName),
      serverFile_(std::move(serverFile)),
      reachability_(reachability),
      core_(std::make_shared<Core>()) {
    // Read during construction, so the values activated in the last run answer GetValue before any
    // fetch.
    LoadActivated();
}

LocalRemoteConfig::~LocalRemoteConfig() = default;

void LocalRemoteConfig::LoadActivated() {
    if (activatedFile_.empty()) return;
    std::error_code ec;
    // Looks at the entry itself without following links, so a dangling link counts as present and
    // goes on to the check below. The error code form reports trouble without throwing.
    if (!fs::exists(fs::symlink_status(activatedFile_, ec))) return;
    // Not ours to move: a folder, a FIFO or a device in its place is named and left where it is.
    if (auto kind = NotARegularFile(activatedFile_)) {
        Debug::Log(fmt::format("remote configuration: {} is {}, not a regular file; the defaults stay in force and "
                               "it is left as it is",
                               activatedFile_.string(), *kind));
        return;
    }
    RemoteConfigFile::Parsed parsed = RemoteConfigFile::Load(activatedFile_);
    // Notes are logged whether or not the parse succeeded, as a readable file can have some too.
    for (const std::string& note : parsed.notes) Debug::Log(note);
    if (parsed.ok) {
        core_->active = std::move(parsed.values);
        return;
    }
    // Kept for whoever wants to look at it; the next activation writes a fresh file.
    const SetAsideResult moved = SetAside(activatedFile_, "unreadable");
    Debug::Log(fmt::format("remote configuration: {}; the defaults stay in force{}", parsed.error,
                           moved.aside ? " and the file was moved to " + moved.aside->string()
                                       : " (the file could not be moved aside: " + moved.error + ")"));
}

// Replaces the whole set at once; keys from an earlier call are not merged in.
void LocalRemoteConfig::SetDefaultsAsync(Defaults defaults) { core_->defaults = std::move(defaults); }

void LocalRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration, FetchContinuation continuation) {
    const double now = Time::realtimeSinceStartup();
    std::weak_ptr<Core> weak = core_;
    // An expiration of zero forces a fetch. With a last success at 100 seconds and an expiration
    // of 60, a call at 130 uses the cache, while one at 160 fetches again because the age must be
    // below the limit.
    if (cacheExpiration.count() > 0 && core_->lastSuccess &&
        now - *core_->lastSuccess < std::chrono::duration<double>(cacheExpiration).count()) {
        // Young enough: the cached fetch stands, and the continuation still runs on a later drain.
        MainThread::Post([weak, continuation] {
            if (weak.lock() && continuation) continuation(PlatformTask<>::FromResult({}));
        });
        return;
    }
    core_->info.lastFetchStatus = LastFetchStatus::Pending;
    // Read here and passed by value, so the worker touches neither the reachability object nor
    // this one.
    const bool online = reachability_.InternetAvailable();
    std::optional<fs::path> server = serverFile_;
    worker_.Post([weak, online, server, continuation = std::move(continuation)]() mutable {
        PlatformTask<> task;
        Values values;
        std::vector<std::string> lines;
        if (!online) {
            task.SetError("no internet connection");
        } else if (!server) {
            task.SetResult({});  // a server that holds no values
        } else {
            RemoteConfigFile::Parsed parsed = RemoteConfigFile::Load(*server);
            lines = std::move(parsed.notes);
            if (parsed.ok) {
                values = std::move(parsed.values);
                task.SetResult({});
            } else {
                lines.push_back(fmt::format("remote configuration: {}; nothing was fetched", parsed.error));
                task.SetError(parsed.error);
            }
        }
        // Moved on, so nothing the continuation holds is released on this thread.
        MainThread::Post([weak, task, values = std::move(values), lines = std::move(lines),
                          continuation = std::move(continuation)]() mutable {
            auto core = weak.lock();
            // If the object is gone by now, the result is dropped and the continuation is not
            // called.
            if (!core) return;
            for (const std::string& line : lines) Debug::Log(line);
            const auto when = WallClock::Now();
            if (task.Status() == TaskStatus::RanToCompletion) {
                // Overwrites an earlier fetch that was never activated. Active values do not
                // change until ActivateAsync.
                core->fetched = std::move(values);
                core->info.lastFetchStatus = LastFetchStatus::Success;
                core->info.fetchTime = when;
                // The cache age runs from the arrival of the result, not from the request.
                core->lastSuccess = Time::realtimeSinceStartup();
            } else {
                // A failure leaves the fetched values, fetchTime and lastSuccess alone, so an
                // earlier fetch can still be activated and its cache window goes on.
                core->info.lastFetchStatus = LastFetchStatus::Failure;
                core->info.lastFetchFailureReason = FetchFailureReason::Error;
            }
            // Runs last, so the continuation sees the new Info and may call ActivateAsync straight
            // away.
            if (continuation) continuation(task);
        });
    });
}

void LocalRemoteConfig::ActivateAsync() {
    // Nothing new to activate, as on a second call after one fetch; the active values stay.
    if (!core_->fetched) return;
    // Replaces the active set as a whole: a key missing from the new fetch falls back to its
    // default even if the old set had it.
    core_->active = std::move(*core_->fetched);
    core_->fetched.reset();
    if (activatedFile_.empty()) return;
    // Serialized before the worker starts, so later changes to the active values cannot reach the
    // text being written.
    worker_.Post([file = activatedFile_, text = RemoteConfigFile::Serialize(core_->active)] {
        std::string error;
        if (!WriteFileAtomically(file, text, error))
            MainThread::Post([error] {
                Debug::Log("remote configuration: the activated values were not kept for the next run: " + error);
            });
    });
}

// A key with both an active and a default value gives the active one, marked Remote; a key with
// neither gives a default-constructed RemoteValue.
RemoteValue LocalRemoteConfig::GetValue(std::string_view key) const {
    if (auto it = core_->active.find(key); it != core_->active.end()) return {it->second, RemoteValue::Source::Remote};
    if (auto it = core_->defaults.find(key); it != core_->defaults.end())
        return {it->second, RemoteValue::Source::Default};
    return {};
}

RemoteConfigInfo LocalRemoteConfig::Info() const { return core_->info; }

}  // namespace engine
