/*
 * Turns a button click into a stored consent number and a start of loading. Both handlers end in
 * Answer, which stores first and calls Init last, since the ad adapter reads the stored number
 * when it starts.
 */
#include "game/services/PopupGDPR.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/services/IronSourceManager.h"
#include "game/services/LoadingManager.h"

#include <fmt/format.h>

namespace game {

void PopupGDPR::VisitFields(engine::FieldVisitor& v) {
    v.Field("btnAgree", btnAgree);
    v.Field("btnNoAgree", btnNoAgree);
}

void PopupGDPR::SetUp() {
    // Listening twice would run Answer twice per click.
    if (!_clicks.empty()) return;
    if (engine::Button* b = btnAgree.Get()) _clicks.push_back(b->onClick().AddListener([this] { OnClickAgree(); }));
    if (engine::Button* b = btnNoAgree.Get()) _clicks.push_back(b->onClick().AddListener([this] { OnClikNoAgree(); }));
}

void PopupGDPR::OnClickAgree() { Answer(1); }
void PopupGDPR::OnClikNoAgree() { Answer(2); }

void PopupGDPR::Answer(int consent) {
    try {
        engine::PreferenceStore::Default().SetInt(IronSourceManager::PREF_CONSENT, consent);
    } catch (const std::exception& e) {
        // Loading must not stop here: the popup goes and loading starts all the same.
        engine::Debug::Log(fmt::format("PopupGDPR: the consent answer was not stored: {}", e.what()));
    }
    gameObject().SetActive(false);
    // Without a loading manager in the loaded scenes the popup only stores and hides; a repeated
    // Init does nothing.
    if (LoadingManager* loading = LoadingManager::Instance()) loading->Init();
}

}  // namespace game
