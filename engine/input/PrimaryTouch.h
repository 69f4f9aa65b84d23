#pragma once
// Which finger is the pointer: the first one down on an empty screen drives it until it lifts;
// every other finger touching meanwhile is ignored, also after the first lifts, until it lifts too.
#include <cstdint>

namespace engine {

class PrimaryTouch {
public:
    // What a finger's event means for the pointer.
    enum class Feed { None, Down, Move, Up };

    Feed Down(std::int64_t finger);
    Feed Move(std::int64_t finger) const;
    Feed Up(std::int64_t finger);
    // The page or the system took the touches away (a cancelled touch): the pointer, if down, goes up.
    Feed Cancel();

    bool down() const { return down_; }

private:
    bool down_ = false;
    std::int64_t finger_ = 0;
    int others_ = 0;  // fingers down besides the one driving the pointer
};

}  // namespace engine
