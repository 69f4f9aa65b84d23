/*
 * Listens for pipe events and moves the roll in each one to another pipe of the group. The
 * candidates are collected on the first event that carries a roll and reused afterwards. The
 * roll's new position, rotation and velocity are all derived from the exit's up axis.
 */
#include "game/gameplay/obstacles/PipeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reactive/EventBroker.h"
#include "game/gameplay/GameplayMath.h"
#include "game/gameplay/events/TriggerPipeEvent.h"
#include "game/gameplay/projectile/ProjectileBouncing.h"

#include <fmt/format.h>

namespace game {

void PipeController::Start() {
    // The handler captures this, so the subscription is tied to the game object's lifetime.
    engine::EventBroker::Receive<TriggerPipeEvent>()
        .Subscribe([this](const TriggerPipeEvent& e) { Teleport(e.namePipe, e.toiletPaper.Get()); })
        .AddTo(gameObject());
}

void PipeController::Teleport(const std::string& pipeName, engine::GameObject* toiletPaper) {
    if (!toiletPaper) return;
    if (_gameObjects.empty())
        for (engine::Transform* child : transform().children()) _gameObjects.emplace_back(&child->gameObject());

    engine::GameObject* exit = nullptr;
    // With open pipes A, B and C in child order, a roll entering A leaves by B, and one entering B
    // or C leaves by A.
    for (const auto& candidate : _gameObjects) {
        engine::GameObject* pipe = candidate.Get();
        if (pipe && pipe->name() != pipeName && pipe->activeInHierarchy()) {
            exit = pipe;
            break;
        }
    }
    // With no other open pipe the roll flies on through the mouth it entered.
    if (!exit) return;

    const glm::vec3 up = exit->transform().up();
    toiletPaper->transform().SetPosition(exit->transform().position() + NormalizedOrZero(up));
    auto* roll = toiletPaper->GetComponent<ProjectileBouncing>();
    if (!roll) {
        engine::Debug::LogError(fmt::format("pipe '{}': '{}' entered without a ProjectileBouncing",
                                         gameObject().Path(), toiletPaper->Path()));
        return;
    }
    // The heading is zero when the speed is zero; the rotation then falls back to 0 degrees, since
    // a zero vector has no direction.
    const glm::vec2 heading = NormalizedOrZero(glm::vec2(up) * roll->Speed());
    toiletPaper->transform().SetRotation(ZRotation(heading == glm::vec2(0.0f) ? 0.0f : DirectionDegrees(heading)));
    if (engine::Rigidbody2D* body = roll->rigidbody2D())
        body->SetVelocity(glm::vec2(up.x * roll->Speed(), up.y * roll->Speed()));
}

}  // namespace game
