#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "BrinmoorApp.h"
#include "core/InputScript.h"

namespace Brinmoor {
class GameSprite;
class GameplayScreen;
class GameScreen;
}  // namespace Brinmoor

namespace Brinmoor::Sim {

enum class Phase { Menu, Intro, Play };
const char* phaseName(Phase phase);

// Moments a run can stop after; bit flags, so a frame can hold several.
enum Milestone : unsigned {
    PlayStarted = 1u << 0,
    OverlayShown = 1u << 1,
    LevelCompleted = 1u << 2,
    MenuReturned = 1u << 3,
};
// "play", "overlay", "level-complete" or "menu-return"; 0 for anything else.
unsigned milestoneNamed(const std::string& name);

// What one frame left behind, read after its update and draw.
struct FrameReport {
    int frame = 0;
    Phase phase = Phase::Menu;
    const GameplayScreen* gameplay = nullptr;  // null on the title menu
    std::vector<std::string> events;           // JSON objects, in the order they happened
    unsigned milestones = 0;
};

// The real application object with a player who follows a script: scripted
// events are delivered at the start of the frame they name, before its
// update, whichever window runs the loop. After each draw it reports what
// the frame did. Each holds a game of its own, so several can run in one
// process, and a copy taken between frames plays on alone from there, the
// same script ahead of it: the autopilot tries its moves on copies.
class SimApp : public BrinmoorApp {
public:
    explicit SimApp(const std::vector<InputEvent>& script = {});
    ~SimApp() override = default;
    // Everything but onFrame, which belongs to whoever set it.
    SimApp(const SimApp& other);
    SimApp& operator=(const SimApp&) = delete;

    // The title menu, or with `level` set that level straight away.
    void setup() override;
    void update() override;
    void draw() override;
    // One frame without drawing it, reported as a drawn one would be
    // (drawing never changes the game).
    void runFrameUnseen();

    // A level file to start at instead of the title menu; empty for the menu.
    std::string level;
    // How that level opens, as a run names it: empty for the story.
    std::string opening;
    // The hints that show as banners, as a run names them, in every level
    // played; every other hint stops the level, whatever the player's folder
    // says they have seen.
    std::vector<int> banners;

    // Adds an event to deliver later; its frame must not be before the next.
    void schedule(const InputEvent& event);

    Phase phase() const;
    // The level being played, or null when none is on the screen stack.
    GameplayScreen* gameplay() const;

    // Called after every frame's draw.
    std::function<void(const FrameReport&)> onFrame;
    // Every milestone reached so far, and the melts that sent the snowflake back.
    unsigned reached = 0;
    int respawns = 0;
    const FrameReport& lastReport() const { return report; }

private:
    void deliver(const ofInputEvent& event);
    void observe();
    // The contacts and melts of the frame's level update, as trace events.
    void noteMoments();

    ofInputQueue script;
    std::vector<GameScreen*> previousScreens;
    bool levelSeen = false;
    Phase previousPhase = Phase::Menu;
    int bannersSeen = 0;
    int pressX = 0;
    int pressY = 0;
    FrameReport report;
};

// The class name of a screen without its namespace ("PauseScreen"): the
// trace's "screens", which the trace guard leaves out. Contacts name the
// sprite's kind instead (GameSprite::kindName), which no rename moves.
std::string className(const std::type_info& type);

// One trace line (no newline): the frame's report as a JSON object whose
// numbers print the same on every run.
std::string traceLine(const SimApp& app, const FrameReport& report);

// A digest of the whole simulated state: the frame, the screen stack, the
// snowflake's body, score and heat, the camera and every obstacle.
std::uint64_t worldHash(const SimApp& app);

// The snowflake's heat: its green, 255 when cool.
int snowflakeGreen(const GameplayScreen& gameplay);

}  // namespace Brinmoor::Sim
