#pragma once
// The preference module's process-wide state: the default store, opened on first use, and the
// path it opens at when one was chosen. Both outlive a runtime reset (the stored progress stays
// open from session to session); UseDefaultPath closes the store.
#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <memory>

namespace engine {

struct PrefsModuleState {
    // Inline: the hot paths that reach it (handles, the step) pay one guarded load.
    static PrefsModuleState& Get() {
        static PrefsModuleState state;
        return state;
    }

    std::unique_ptr<PreferenceStore> defaultStore;
    std::filesystem::path defaultPath;  // empty: the platform's default
};

}  // namespace engine
