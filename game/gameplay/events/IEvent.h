#pragma once
// The marker every record published on the event broker carries.
namespace game {

struct IEvent {};

}  // namespace game
