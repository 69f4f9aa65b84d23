#pragma once
// Where a level's tip target goes: the middle of the widest run of winning throws among those of
// the fewest bounces, placed where that throw first meets a wall, a button or a pipe mouth, and
// kept only when a throw along it wins at every phase of the 50 Hz physics against 60 fps frames
// and whatever the delay over a moving plate's cycle.
#include "LevelSweep.h"

#include "engine/physics/LayerMask.h"

#include <glm/glm.hpp>

#include <iosfwd>
#include <string>

namespace engine {
class HeadlessDriver;
}

namespace brimlo {

struct TipProposal {
    bool found = false;
    glm::vec2 position{0.0f};
    double degrees = 0.0;
    int bounces = 0;
    double runDegrees = 0.0;  // width of the run of throws like it
    int fewestBounces = 0;    // of the winning runs considered
};

struct DelayTrial {
    int wins = 0, throws = 0, mostBounces = 0;
    bool AllWon() const { return throws > 0 && wins == throws; }
};

// How far a throw goes before it first bounces or is taken: the first wall or receiver the aim
// line sees, or a button or pipe mouth on the way (a laser beam, a saw or the thrower does not
// stop it); 0 when nothing is hit.
float FirstStop(glm::vec2 from, glm::vec2 along, engine::LayerMask aimMask);

// Throws at `degrees` after every delay over a whole cycle of the level's moving parts, at every
// physics phase (the level check's tip-delay sweep), and leaves the level aiming.
DelayTrial ThrowAtEveryDelay(game::PlayDriver& driver, engine::HeadlessDriver& loop, double degrees, double cycleSeconds,
                             double maxFlightSeconds);

// Proposes the tip from a sweep made without the auto-aim. `notes` (may be null) hears the runs
// considered and the throws refused.
TipProposal ProposeTip(game::PlayDriver& driver, engine::HeadlessDriver& loop, const SweepResult& natural,
                       double minRunDegrees, double cycleSeconds, double maxFlightSeconds, std::ostream* notes);

}  // namespace brimlo
