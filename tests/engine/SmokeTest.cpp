/*
 * Compiles the engine's core headers together; the one test then always succeeds.
 */
#include "support/EngineFixture.h"
#include "engine/state/StateMachine.h"
#include "engine/reactive/ObservableValue.h"
#include "engine/reactive/EventBroker.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Application.h"
TEST(Smoke, Builds) { SUCCEED(); }
