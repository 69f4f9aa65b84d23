#include "engine/input/PrimaryTouch.h"

namespace engine {

PrimaryTouch::Feed PrimaryTouch::Down(std::int64_t finger) {
    if (down_ && finger == finger_) return Feed::None;  // a repeated down of the driving finger
    // A finger landing while another touches (the driving one, or one left over after it lifted)
    // is a second finger.
    if (down_ || others_ > 0) {
        ++others_;
        return Feed::None;
    }
    down_ = true;
    finger_ = finger;
    return Feed::Down;
}

PrimaryTouch::Feed PrimaryTouch::Move(std::int64_t finger) const {
    return down_ && finger == finger_ ? Feed::Move : Feed::None;
}

PrimaryTouch::Feed PrimaryTouch::Up(std::int64_t finger) {
    if (down_ && finger == finger_) {
        down_ = false;
        return Feed::Up;
    }
    if (others_ > 0) --others_;
    return Feed::None;
}

PrimaryTouch::Feed PrimaryTouch::Cancel() {
    others_ = 0;
    if (!down_) return Feed::None;
    down_ = false;
    return Feed::Up;
}

}  // namespace engine
