#pragma once

#include <string>

#include "sprites/GameSprite.h"

namespace Brinmoor {

// The hint pictures the tutorial overlays animate. They sit at a fixed place
// on the screen, whatever the camera does.
class MessageSprite : public GameSprite {
public:
    const char* kindName() const override { return "message"; }
    MessageSprite(int x, int y, int width, int height, const char* first, const char* second,
                  const char* third);
    // A still picture.
    MessageSprite(int x, int y, int width, int height, const std::string& picture);

    // Ignores the offsets: the picture belongs to the screen, not the level.
    void draw(int offsetX, int offsetY) override;
};

class ImpulseMsgSprite : public MessageSprite {
public:
    ImpulseMsgSprite(int x, int y, int width, int height)
        : MessageSprite(x, y, width, height, "impulse_msg_1.png", "impulse_msg_2.png", "impulse_msg_3.png") {}
};

class SmokeMsgSprite : public MessageSprite {
public:
    SmokeMsgSprite(int x, int y, int width, int height)
        : MessageSprite(x, y, width, height, "impulse2_msg_1.png", "impulse2_msg_2.png",
                        "impulse2_msg_3.png") {}
};

class CubeMsgSprite : public MessageSprite {
public:
    CubeMsgSprite(int x, int y, int width, int height)
        : MessageSprite(x, y, width, height, "impulse3_msg_1.png", "impulse3_msg_2.png",
                        "impulse3_msg_3.png") {}
};

}  // namespace Brinmoor
