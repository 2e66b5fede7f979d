/*
 * Plays the game from scripted input and turns each frame into a report, from which a JSON trace
 * line can be made, with a hash of the game state beside it. update delivers the events that are
 * due, runs the game's own update and collects contacts and respawns. draw, or runFrameUnseen in
 * place of both calls, then has observe compare the screen stack and phase with those of the frame
 * before, and passes the report to onFrame. The event list is emptied in update and added to until
 * observe ends, so observe has to run once for each update. traceLine and worldHash only read the
 * result.
 */
#include "SimApp.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <typeindex>

#include "core/LevelProgress.h"
#include "screens/GameplayScreen.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/MenuScreen.h"
#include "screens/PauseScreen.h"
#include "screens/TitleMenu.h"

namespace Brinmoor::Sim {

namespace {

void appendJsonString(std::string& out, const std::string& text) {
    out += '"';
    // Read as unsigned, bytes from 0x80 up pass through unchanged, so UTF-8 text survives. As a
    // signed char they would be negative and fall under the control character test below.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// Shortest text that reads back as the same double, so reruns print the
// same bytes; JSON has no not-a-number, so those print as null.
void appendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[32];
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
    // to_chars writes no terminator, which is why the text is appended up to result.ptr.
    const auto result = std::to_chars(text, text + sizeof(text), value);
    out.append(text, result.ptr);
}

// Starts with a comma, so it can't write the first member of an object, and it leaves the value to
// the caller. The name goes in unescaped: pass plain literals only.
void appendField(std::string& out, const char* name) {
    out += R"(,")";
    out += name;
    out += R"(":)";
}

// Bytes of plain values folded in with FNV-1a.
class Digest {
public:
    // Folds in the raw bytes of the value, so it suits numbers, flags and enums but not types with
    // padding or pointers. Floating values count by their bits: 0.0 and -0.0 give different
    // hashes.
    template <typename T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    }
    void add(const std::string& text) {
        // The length goes in first so that neighbouring strings can't run together: "ab" then "c"
        // differs from "a" then "bc".
        add(text.size());
        for (char c : text) add(c);
    }
    void add(const Vector& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    std::uint64_t value() const { return hash; }

private:
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

}  // namespace

const char* phaseName(Phase phase) {
    switch (phase) {
        case Phase::Menu:
            return "menu";
        case Phase::Intro:
            return "intro";
        case Phase::Play:
            return "play";
    }
    return "menu";
}

unsigned milestoneNamed(const std::string& name) {
    if (name == "play") return PlayStarted;
    if (name == "overlay") return OverlayShown;
    if (name == "level-complete") return LevelCompleted;
    if (name == "menu-return") return MenuReturned;
    return 0;
}

std::string className(const std::type_info& type) {
    // Demangling allocates; a run asks for the same few classes every frame.
    static std::map<std::type_index, std::string> names;
    const auto found = names.find(type);
    if (found != names.end()) return found->second;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw type name is used, so the result is still a usable key.
    // Brinmoor::GameScreen has its last "::" at position 8, and erasing 10 characters leaves
    // GameScreen.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto colon = name.rfind("::");
    if (colon != std::string::npos) name.erase(0, colon + 2);
    names.emplace(type, name);
    return name;
}

SimApp::SimApp(const std::vector<InputEvent>& events) {
    // Events of one frame keep their file order.
    for (const InputEvent& e : events) script.push(queuedEvent(e));
}

SimApp::SimApp(const SimApp& other)
    : BrinmoorApp(other),
      level(other.level),
      opening(other.opening),
      reached(other.reached),
      respawns(other.respawns),
      script(other.script),
      levelSeen(other.levelSeen),
      previousPhase(other.previousPhase),
      pressX(other.pressX),
      pressY(other.pressY),
      report(other.report) {
    // What the original saw is of its own screens: the copy sees its own.
    for (const GameScreen* screen : other.previousScreens)
        previousScreens.push_back(game.counterpart(other.game, screen));
    // The copied report still points at the original's gameplay screen. It is moved to this copy's
    // own, which works here because the base class, and with it the game, has been copied before
    // this body runs.
    report.gameplay =
        dynamic_cast<const GameplayScreen*>(game.counterpart(other.game, other.report.gameplay));
}

void SimApp::runFrameUnseen() {
    update();
    observe();
    if (onFrame) onFrame(report);
}

void SimApp::noteMoments() {
    GameplayScreen* game = gameplay();
    if (game == nullptr) return;
    // Runs straight after the game's update, while frameNumber still names the frame whose moments
    // are wanted. These events therefore stand ahead of those observe adds to the same report.
    for (const FrameMoment& moment : game->world.moments.take(frameNumber)) {
        if (moment.kind == FrameMoment::Kind::respawn) {
            // This count runs over the whole run, while the event beside it lasts for one frame.
            respawns += 1;
            report.events.emplace_back(R"({"type":"respawn"})");
            continue;
        }
        std::string event = R"({"type":"contact","with":)";
        appendJsonString(event, moment.other != nullptr ? moment.other : "sprite");
        event += '}';
        report.events.push_back(std::move(event));
    }
}

void SimApp::schedule(const InputEvent& event) {
    script.push(queuedEvent(event));
}

// A release lets go where the press was, as the script's releases name no place.
void SimApp::deliver(const ofInputEvent& e) {
    if (e.kind == ofInputEvent::Kind::MouseDown) {
        pressX = e.x;
        pressY = e.y;
    }
    // The place is kept across frames, so a press in one frame and a release several frames later
    // land on the same spot. A release with no press before it lands at (0, 0).
    if (e.kind == ofInputEvent::Kind::MouseUp) {
        mouseReleased(pressX, pressY, 0);
        return;
    }
    ofDeliverInput(*this, e);
}

void SimApp::setup() {
    // The base class sets up first, since the lines below work on its game. `level` and `opening`
    // are read here, so a caller sets them before setup runs.
    BrinmoorApp::setup();
    game.files.progress.hints.followScript(banners);
    if (level.empty()) return;
    // The level is on the stack before the first frame, as the menu would be.
    if (playLevelNow(game, level, GameplayScreen::openingNamed(opening))) game.screenManager.applyChanges();
}

void SimApp::update() {
    // frameNumber still names the last finished frame here, so the frame about to run is one
    // higher: after frame 41, events for frame 42 are due.
    script.deliverDue(frameNumber + 1, [this](const ofInputEvent& e) { deliver(e); });
    report.events.clear();
    BrinmoorApp::update();
    noteMoments();
}

void SimApp::draw() {
    BrinmoorApp::draw();
    observe();
    if (onFrame) onFrame(report);
}

GameplayScreen* SimApp::gameplay() const {
    for (GameScreen* screen : game.screenManager.screens)
        if (auto* game = dynamic_cast<GameplayScreen*>(screen)) return game;
    return nullptr;
}

// An overlay on top of a level doesn't change the phase, because the gameplay screen is still
// found in the stack. Menu means that no level is there at all, whatever other screens are.
Phase SimApp::phase() const {
    const GameplayScreen* game = gameplay();
    if (game == nullptr) return Phase::Menu;
    return game->world.introRunning ? Phase::Intro : Phase::Play;
}

// Screens that joined the stack this frame tell of overlays, the level's end
// and the way back to the menu.
void SimApp::observe() {
    report.frame = frameNumber;
    report.phase = phase();
    report.gameplay = gameplay();
    report.milestones = 0;
    // Reported on the change into Play, not on every frame of it: Intro, Play, Play gives one
    // event, on the second frame.
    if (report.phase == Phase::Play && previousPhase != Phase::Play) {
        report.events.emplace_back(R"({"type":"play"})");
        report.milestones |= PlayStarted;
    }
    if (report.gameplay != nullptr) levelSeen = true;
    for (GameScreen* screen : game.screenManager.screens) {
        // Compares addresses only, because previousScreens may name screens that have since left
        // the stack. A screen that stays is thus reported once, in the frame it joined.
        if (std::find(previousScreens.begin(), previousScreens.end(), screen) != previousScreens.end())
            continue;
        if (dynamic_cast<LevelCompleteScreen*>(screen) != nullptr) {
            report.events.emplace_back(R"({"type":"level-complete"})");
            report.milestones |= LevelCompleted;
        } else if (auto* overlay = dynamic_cast<PauseScreen*>(screen)) {
            std::string event = R"({"type":"overlay","text":)";
            appendJsonString(event, overlay->message);
            event += '}';
            report.events.push_back(std::move(event));
            // The flags are or-ed together, so an overlay that joins in the frame play starts
            // leaves both bits set.
            report.milestones |= OverlayShown;
        } else if (dynamic_cast<MenuScreen*>(screen) != nullptr && levelSeen) {
            report.events.emplace_back(R"({"type":"menu-return"})");
            report.milestones |= MenuReturned;
            // Cleared so that the next menu screen counts only after another level has been on the
            // stack. The title menu a run starts with is not a return for the same reason.
            levelSeen = false;
        }
    }
    if (report.gameplay != nullptr && report.gameplay->hintBannersShown != bannersSeen) {
        std::string event = R"({"type":"banner","text":)";
        appendJsonString(event, report.gameplay->hintBannerText);
        event += '}';
        report.events.push_back(std::move(event));
    }
    // With no level the count goes back to 0, so the next level isn't measured against the last
    // one: after leaving at 2, a new level reaching 2 would otherwise look unchanged.
    bannersSeen = report.gameplay != nullptr ? report.gameplay->hintBannersShown : 0;
    // Stored last, since the comparisons above need the values of the frame before.
    previousScreens = game.screenManager.screens;
    previousPhase = report.phase;
    reached |= report.milestones;
}

int snowflakeGreen(const GameplayScreen& gameplay) {
    const SnowflakeSprite& flake = gameplay.world.snowflake;
    // With no frames loaded the colour is not consulted and the snowflake counts as cool. The
    // trace and the hash both come through here, so they agree.
    if (flake.frames.empty()) return 255;
    return flake.green;
}

// Fields without a value are written as null, not left out, so each line has the same keys in the
// same order. The screens come from the app as it is now and the rest from the report, so call
// this before the app's next update.
std::string traceLine(const SimApp& app, const FrameReport& r) {
    std::string line = R"({"frame":)" + std::to_string(r.frame) + R"(,"screens":[)";
    bool first = true;
    for (const GameScreen* screen : app.game.screenManager.screens) {
        if (!first) line += ',';
        first = false;
        appendJsonString(line, className(typeid(*screen)));
    }
    line += R"(],"phase":")";
    line += phaseName(r.phase);
    line += '"';
    const GameplayScreen* game = r.gameplay;
    appendField(line, "level");
    if (game != nullptr)
        appendJsonString(line, game->levelData.title);
    else
        line += "null";
    // A level can be present while the snowflake has no body. Then x and y are numbers but mx and
    // my are null.
    const RigidBody* body = game != nullptr ? game->world.snowflake.body : nullptr;
    if (game != nullptr) {
        appendField(line, "x");
        line += std::to_string(game->world.snowflake.x);
        appendField(line, "y");
        line += std::to_string(game->world.snowflake.y);
    } else {
        line += R"(,"x":null,"y":null)";
    }
    if (body != nullptr) {
        appendField(line, "mx");
        appendNumber(line, body->momentum.x);
        appendField(line, "my");
        appendNumber(line, body->momentum.y);
    } else {
        line += R"(,"mx":null,"my":null)";
    }
    if (game != nullptr) {
        appendField(line, "score");
        line += std::to_string(game->world.snowflake.score);
        appendField(line, "green");
        line += std::to_string(snowflakeGreen(*game));
    } else {
        line += R"(,"score":null,"green":null)";
    }
    line += R"(,"events":[)";
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        if (i > 0) line += ',';
        // Each event is already a finished JSON object, so it goes in as it is; escaping it again
        // would turn it into a string.
        line += r.events[i];
    }
    line += "]}";
    return line;
}

// The order of the adds is part of the result: moving, adding or dropping one changes the hash, so
// values from before and after such a change can't be compared. Without a level only the frame
// number and the screens count.
std::uint64_t worldHash(const SimApp& app) {
    Digest d;
    d.add(app.frameNumber);
    for (const GameScreen* screen : app.game.screenManager.screens) {
        d.add(className(typeid(*screen)));
        d.add(static_cast<int>(screen->state));
    }
    const GameplayScreen* game = app.gameplay();
    if (game == nullptr) return d.value();
    const LevelWorld& world = game->world;
    const SnowflakeSprite& flake = world.snowflake;
    d.add(flake.x);
    d.add(flake.y);
    d.add(flake.score);
    d.add(flake.frame);
    d.add(flake.chainStep);
    d.add(flake.chainTimer);
    d.add(snowflakeGreen(*game));
    if (flake.body != nullptr) {
        d.add(flake.body->position);
        d.add(flake.body->momentum);
        d.add(flake.body->velocity);
    }
    d.add(flake.startX);
    d.add(flake.startY);
    d.add(world.camera.x);
    d.add(world.camera.y);
    d.add(world.cloud.x);
    d.add(world.cloud.y);
    for (const auto& sprite : world.obstacles) {
        // Sprites go in by id and not by address, since addresses differ between a game and its
        // copy.
        d.add(sprite->id);
        d.add(sprite->x);
        d.add(sprite->y);
        d.add(sprite->frame);
    }
    // Only the number of collected items counts here, not which they are.
    d.add(world.collected.size());
    for (const TriggerZone& zone : world.triggerZones) d.add(zone.armed);
    return d.value();
}

}  // namespace Brinmoor::Sim
