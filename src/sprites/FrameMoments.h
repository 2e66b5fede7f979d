#pragma once

#include <utility>
#include <vector>

namespace Brinmoor {

// Moments inside a frame that cannot be read from the state left after it:
// which sprites the snowflake touched, in the order of the collision pass,
// and a melt that sent it back. The world starts a new record with each of
// its updates, so the record holds one frame at most and says which; tools
// that trace a run (the simulator) take it after that frame, even when the
// frame ended with a restart that freed the sprites: a contact keeps the name
// of the kind touched (GameSprite::kindName, a literal), not its address. The
// game itself never reads it.
struct FrameMoment {
    enum class Kind { contact, respawn };

    Kind kind = Kind::contact;
    const char* other = nullptr;  // contact: the kind of sprite touched, as kindName gives it
};

class FrameMoments {
public:
    void contact(const char* other) { moments.push_back({FrameMoment::Kind::contact, other}); }
    void respawn() { moments.push_back({FrameMoment::Kind::respawn, nullptr}); }
    void start(int frame) {
        moments.clear();
        startedFrame = frame;
    }
    // What the update of `frame` noted; nothing when the world did not run
    // in that frame or the record was taken already.
    std::vector<FrameMoment> take(int frame) {
        std::vector<FrameMoment> taken;
        if (frame == startedFrame) taken.swap(moments);
        return taken;
    }

private:
    std::vector<FrameMoment> moments;
    int startedFrame = -1;
};

}  // namespace Brinmoor
