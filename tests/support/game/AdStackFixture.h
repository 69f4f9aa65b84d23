#pragma once
// Test support: the ad manager with the real mediation adapter on its first child, over the local
// ad network (or another SDK the test installs), with recording analytics and a fake remote service.
#include "engine/core/GameObject.h"
#include "engine/modules/EngineReset.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/Platform.h"
#include "game/services/AdManager.h"
#include "game/services/IronSourceManager.h"
#include "support/AdRecorder.h"
#include "support/EngineFixture.h"
#include "support/sdk/FakeRemoteService.h"

#include <memory>
#include <optional>

namespace brimlo::test {

class AdStackFixture : public EngineFixture {
protected:
    // Installs `sdk` as the platform's ad SDK and builds the ad manager's objects over it.
    void Build(engine::IAdMediation& sdk) {
        engine::PlatformServices s = engine::Platform::Installed();
        s.ads = &sdk;
        platform.emplace(s);
        engine::GameObject* root = engine::GameObject::Create("AdManager");
        manager = root->AddComponent<game::AdManager>();
        engine::GameObject* child = engine::GameObject::Create("IronSource");
        child->transform().SetParent(&root->transform());
        adapter = child->AddComponent<game::IronSourceManager>();
    }
    // The local network with these settings, built and started: the first loads are under way.
    engine::LocalAdNetwork& BuildLocal(engine::AdSettings settings = {}, const engine::IReachability* net = nullptr) {
        network = std::make_unique<engine::LocalAdNetwork>(settings, net);
        recorder = std::make_unique<AdRecorder>(network->Events());
        Build(*network);
        manager->Init();
        driver.Frame();  // the start-up notice and the first loads
        return *network;
    }
    void TearDown() override {
        recorder.reset();
        engine::ResetEngine();
        network.reset();
        platform.reset();
        EngineFixture::TearDown();
    }

    ServiceScope services;
    std::unique_ptr<engine::LocalAdNetwork> network;
    std::unique_ptr<AdRecorder> recorder;
    std::optional<engine::ScopedPlatformServices> platform;
    game::AdManager* manager = nullptr;
    game::IronSourceManager* adapter = nullptr;
};

}  // namespace brimlo::test
