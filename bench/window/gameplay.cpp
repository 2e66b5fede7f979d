// The real game in the real window: the title menu, Enter on "Play" pressed
// by the program itself, the intro, then a minute or more of play with a
// tapping player (the same seeded taps as the headless play benchmark).
// Every frame's update, draw and buffer swap is timed, and a thin renderer
// in front of the GL one counts texture uploads and the pixels each frame
// covers, to tell where a slow frame's time went.
//
// Usage: brinmoor_window_gameplay [play frames, default 3600]
//                                 [--upload-during-intro] [--frames FILE.csv]
//                                 [--server URL --send RUN]
// The option hands every picture of the level to OpenGL while the intro
// runs, instead of at its first draw, to see what that would save; --frames
// writes every frame's record, to find where slow frames cluster. --server
// plays with the leaderboard on: the world best raced, the file RUN sent to
// the board 2 s into play and the world best fetched 10 s in, its ghost
// drawn from when it comes, as a player's game does it; the figures then
// say when each answer came. Run under a display (scripts/bench starts Xvfb
// when there is none; scripts/bench-race runs both ways against a server).
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../PlayScript.h"
#include "BrinmoorApp.h"
#include "core/Leaderboard.h"
#include "core/TextureCache.h"
#include "platform/desktop/ofAppSDLWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofRenderer.h"
#include "platform/ofUtils.h"
#include "screens/MenuScreen.h"

namespace {

using Clock = std::chrono::steady_clock;
using Brinmoor::LevelWorld;

std::string fileText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

enum class Phase { Menu, Intro, Play };

struct FrameRecord {
    int number = 0;
    Phase phase = Phase::Menu;
    bool overlay = false;    // the level was under an overlay at the frame's end
    bool tilesRead = false;  // the update read tile pictures from disk
    double updateMs = 0;
    double drawMs = 0;
    double totalMs = -1;  // update + draw + swap, from the window
    int uploads = 0;
    double uploadMs = 0;
    double uploadMB = 0;
    int quads = 0;
    double coveredPixels = 0;  // sum of the textured quads' on-screen areas
    Clock::time_point began;

    // What the window spent outside the game's update and draw: clearing
    // the frame and the buffer swap, where the software rasteriser works.
    double swapMs() const { return totalMs - updateMs - drawMs; }
};

// Sits in front of the GL renderer and forwards every call, counting on the
// way the uploads (the GL texture is made lazily, at a picture's first draw)
// and how much of the window the textured quads cover.
class MeasuringRenderer : public ofRenderer {
public:
    explicit MeasuringRenderer(ofRenderer& inner) : gl(inner) {}

    void beginFrame(const ofColor& background) override { gl.beginFrame(background); }
    void setBlending(bool enabled) override { gl.setBlending(enabled); }
    void drawTexture(const ofTexture& texture, float x, float y, float w, float h,
                     const ofColor& color) override {
        if (current != nullptr) {
            ++current->quads;
            const double cw =
                std::max(0.0f, std::min(x + w, float(benchplay::windowWidth)) - std::max(x, 0.0f));
            const double ch =
                std::max(0.0f, std::min(y + h, float(benchplay::windowHeight)) - std::max(y, 0.0f));
            current->coveredPixels += cw * ch;
        }
        gl.drawTexture(texture, x, y, w, h, color);
    }
    void drawCircle(float x, float y, float radius, const ofColor& color) override {
        gl.drawCircle(x, y, radius, color);
    }
    void drawText(const ofTrueTypeFont& font, const std::string& text, float x, float y,
                  const ofColor& color) override {
        gl.drawText(font, text, x, y, color);
    }
    unsigned int uploadTexture(const ofPixels& pixels) override {
        const auto start = Clock::now();
        const unsigned int id = gl.uploadTexture(pixels);
        if (current != nullptr) {
            ++current->uploads;
            current->uploadMs += msSince(start);
            current->uploadMB += static_cast<double>(pixels.size()) / (1024.0 * 1024.0);
        }
        return id;
    }
    void releaseTexture(unsigned int id) override { gl.releaseTexture(id); }
    unsigned int createTexture(int width, int height) override {
        const auto start = Clock::now();
        const unsigned int id = gl.createTexture(width, height);
        if (current != nullptr) current->uploadMs += msSince(start);
        return id;
    }
    // A band counts as an upload of its own bytes.
    void uploadRows(unsigned int id, const ofPixels& pixels, int firstRow, int rows) override {
        const auto start = Clock::now();
        gl.uploadRows(id, pixels, firstRow, rows);
        if (current != nullptr) {
            ++current->uploads;
            current->uploadMs += msSince(start);
            current->uploadMB += static_cast<double>(pixels.getWidth()) * rows * 4 / (1024.0 * 1024.0);
        }
    }

    FrameRecord* current = nullptr;  // the frame being run, if any

private:
    ofRenderer& gl;
};

struct Run {
    int playTarget = 3600;
    bool uploadDuringIntro = false;
    std::string framesFile;  // every frame's record as CSV, when asked
    // The leaderboard's part, with --server: the run sent, and the play
    // frames at which things were asked and came.
    std::string server;
    std::string runText;
    int sendAt = 120;
    int fetchAt = 600;
    int rankedAt = 0;
    int bestRunAt = 0;
    int ghostAt = 0;
    std::string rankLine;
    std::vector<FrameRecord> frames;
    std::unique_ptr<MeasuringRenderer> renderer;
    std::string glRenderer;
    int taps = 0;
    // Resident memory at points of the run, in MB.
    double residentAtMenu = 0;
    double residentAfterLoad = 0;
    double residentAtIntroEnd = 0;
    double residentAtPlay = 0;
    double residentAtEnd = 0;
    // Where the peak last rose: the frame, and the peak then.
    int peakFrame = 0;
    double peakMB = 0;
};

int loadedTiles(const LevelWorld& world) {
    int n = 0;
    for (const auto& row : world.tiles)
        for (const auto& tile : row) n += tile->loaded ? 1 : 0;
    return n;
}

// Makes the GL textures of everything the level draws now, rather than at
// each picture's first draw: what the option tries.
void uploadLevelPictures(LevelWorld& world) {
    auto upload = [](const Brinmoor::GameSprite& sprite) {
        for (const std::string& name : sprite.frames)
            if (Brinmoor::TextureCache::contains(name)) Brinmoor::TextureCache::getTexture(name).getGLId();
    };
    for (const auto& row : world.tiles)
        for (const auto& tile : row) {
            if (!tile->loaded) continue;
            tile->texture.getGLId();
            upload(tile->foreground);
        }
    upload(world.snowflake);
    upload(world.cloud);
    for (const auto& sprite : world.obstacles) upload(*sprite);
    for (const auto& sprite : world.scenery) upload(*sprite);
}

class GameplayRun : public BrinmoorApp {
public:
    static constexpr int menuFrames = 30;

    // The music on, as the game plays it: its memory and its loads count.
    explicit GameplayRun(Run& r) : run(r), tapper(20240611) { playsMusic = true; }

    void setup() override {
        BrinmoorApp::setup();
        if (!run.server.empty()) {
            Brinmoor::LeaderboardSettings settings;
            settings.server = run.server;
            settings.player = "bench";
            game.leaderboard.configure(settings, "",
                                       [limits = settings.limits] { return ofMakeHttpClient(limits); });
            game.raceWorldBest = true;
        }
        if (const auto* name = glGetString(GL_RENDERER)) run.glRenderer = reinterpret_cast<const char*>(name);
        run.renderer = std::make_unique<MeasuringRenderer>(ofGetRenderer());
        ofSetRenderer(run.renderer.get());
    }

    void update() override {
        FrameRecord& f = run.frames.emplace_back();
        f.began = Clock::now();
        run.renderer->current = &f;
        f.number = frameNumber + 1;
        // Input as the window would deliver it, just before the update.
        if (f.number == menuFrames + 1) keyPressed(benchplay::enterKey);
        if (f.number == menuFrames + 2) keyReleased(benchplay::enterKey);
        if (firstPlayFrame > 0 && !run.server.empty()) noteLeaderboard(f.number - firstPlayFrame + 1);
        if (firstPlayFrame > 0) {
            const auto act = tapper.before(f.number - firstPlayFrame);
            if (act.release) mouseReleased(0, 0, 0);
            if (act.press) mousePressed(act.x, act.y, 0);
        }

        LevelWorld& world = game.menu.gameplay.world;
        const int tilesBefore = loadedTiles(world);
        const auto start = Clock::now();
        BrinmoorApp::update();
        f.updateMs = msSince(start);
        f.tilesRead = loadedTiles(world) != tilesBefore;

        const auto& stack = game.screenManager.screens;
        const bool levelUp = std::find(stack.begin(), stack.end(), &game.menu.gameplay) != stack.end();
        f.overlay = levelUp && stack.back() != &game.menu.gameplay;
        f.phase = !levelUp ? Phase::Menu : world.introRunning ? Phase::Intro : Phase::Play;
        if (f.phase == Phase::Play && firstPlayFrame == 0) firstPlayFrame = f.number;
        if (run.uploadDuringIntro && f.phase == Phase::Intro) uploadLevelPictures(world);
        if (firstPlayFrame > 0 && f.number - firstPlayFrame + 1 >= run.playTarget) ofRequestClose();
        run.taps = tapper.presses;
    }

    void draw() override {
        const auto start = Clock::now();
        BrinmoorApp::draw();
        // Redraws after an expose come outside a frame and are not counted.
        if (run.renderer->current != nullptr) run.renderer->current->drawMs += msSince(start);
    }

    void timed(double ms) {
        FrameRecord* f = run.renderer->current;
        if (f == nullptr) return;
        f->totalMs = ms;
        run.renderer->current = nullptr;
        // Memory is read here, after the frame's time was taken.
        if (f->number == menuFrames) run.residentAtMenu = benchplay::residentMB();
        if (f->number == menuFrames + 1) run.residentAfterLoad = benchplay::residentMB();
        if (f->phase == Phase::Intro) run.residentAtIntroEnd = benchplay::residentMB();
        // After the first play frame's draw every picture on screen has its texture.
        if (f->number == firstPlayFrame) run.residentAtPlay = benchplay::residentMB();
        const double peak = benchplay::peakResidentMB();
        if (peak > run.peakMB) {
            run.peakMB = peak;
            run.peakFrame = f->number;
        }
    }

    void exit() override { run.residentAtEnd = benchplay::residentMB(); }

private:
    // Sends and fetches as the level-complete panel and the level select
    // would, mid-play, and notes when the answers came.
    void noteLeaderboard(int playFrame) {
        Brinmoor::Leaderboard& board = game.leaderboard;
        const std::string& title = game.menu.gameplay.levelData.title;
        if (playFrame == run.sendAt) board.send(title, run.runText);
        if (playFrame == run.fetchAt) board.fetchWorldBest(title);
        const Brinmoor::Leaderboard::Sent& sent = board.sent(title);
        if (run.rankedAt == 0 && (sent.state == Brinmoor::Leaderboard::Sent::State::ranked ||
                                  sent.state == Brinmoor::Leaderboard::Sent::State::refused)) {
            run.rankedAt = playFrame;
            run.rankLine = board.rankLine(title);
        }
        if (run.bestRunAt == 0 && board.worldBestRun(title) != nullptr) run.bestRunAt = playFrame;
        if (run.ghostAt == 0 && game.menu.gameplay.worldGhost.hasPath()) run.ghostAt = playFrame;
    }

    Run& run;
    benchplay::Tapper tapper;
    int firstPlayFrame = 0;
};

const char* phaseName(const FrameRecord& f) {
    if (f.phase == Phase::Menu) return "menu";
    if (f.phase == Phase::Intro) return f.tilesRead ? "intro, reading tiles" : "intro";
    return f.overlay ? "play, under an overlay" : "play";
}

void printFrame(const char* label, const FrameRecord& f) {
    std::printf(
        "  %-26s frame %5d (%s): %.2f ms = update %.2f + draw %.2f + swap %.2f; %d uploads %.2f MB in %.2f "
        "ms, "
        "%d quads covering %.2f windows\n",
        label, f.number, phaseName(f), f.totalMs, f.updateMs, f.drawMs, f.swapMs(), f.uploads, f.uploadMB,
        f.uploadMs, f.quads, f.coveredPixels / (benchplay::windowWidth * benchplay::windowHeight));
}

template <typename Get>
void printSpread(const char* label, const std::vector<const FrameRecord*>& span, Get get) {
    std::vector<double> values;
    for (const FrameRecord* f : span) values.push_back(get(*f));
    const benchplay::Summary s = benchplay::summarise(values);
    std::printf("  %-8s p50 %7.3f ms   p99 %7.3f ms   max %7.3f ms   mean %7.3f ms\n", label, s.p50, s.p99,
                s.max, s.mean);
}

const FrameRecord* worstOf(const std::vector<const FrameRecord*>& span) {
    const FrameRecord* worst = nullptr;
    for (const FrameRecord* f : span)
        if (worst == nullptr || f->totalMs > worst->totalMs) worst = f;
    return worst;
}

void writeFrames(const Run& run, const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        std::printf("window gameplay: cannot write %s\n", path.c_str());
        return;
    }
    std::fprintf(
        out, "frame,phase,total_ms,update_ms,draw_ms,swap_ms,uploads,upload_mb,upload_ms,quads,windows\n");
    for (const FrameRecord& f : run.frames) {
        if (f.totalMs < 0) continue;
        std::fprintf(out, "%d,\"%s\",%.3f,%.3f,%.3f,%.3f,%d,%.3f,%.3f,%d,%.3f\n", f.number, phaseName(f),
                     f.totalMs, f.updateMs, f.drawMs, f.swapMs(), f.uploads, f.uploadMB, f.uploadMs, f.quads,
                     f.coveredPixels / (benchplay::windowWidth * benchplay::windowHeight));
    }
    std::fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
    Run run;
    const std::string loadBefore = benchplay::loadAverages();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--upload-during-intro") == 0)
            run.uploadDuringIntro = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            run.framesFile = argv[++i];
        else if (std::strcmp(argv[i], "--server") == 0 && i + 1 < argc)
            run.server = argv[++i];
        else if (std::strcmp(argv[i], "--send") == 0 && i + 1 < argc)
            run.runText = fileText(argv[++i]);
        else
            run.playTarget = std::max(60, std::atoi(argv[i]));
    }
    ofSetDataPathRoot(BRINMOOR_DATA_DIR);

    ofAppSDLWindow window;
    ofSetupOpenGL(&window, benchplay::windowWidth, benchplay::windowHeight, OF_WINDOW);
    if (!window.isOpen()) return 1;
    // The kit owns the app and deletes it when the loop ends; what it
    // measured lives in `run`.
    // Room for every frame up front: growing the record mid-run would put
    // the copy in some frame's time.
    run.frames.reserve(GameplayRun::menuFrames + LevelWorld::introFrames + run.playTarget + 600);
    auto* app = new GameplayRun(run);
    window.onFrameTimed = [app](double ms) { app->timed(ms); };
    ofRunApp(app);
    window.onFrameTimed = nullptr;
    const double peakMB = benchplay::peakResidentMB();

    if (!run.framesFile.empty()) writeFrames(run, run.framesFile);

    std::vector<const FrameRecord*> play, introEnd, playStart, introReads, menu, all;
    const FrameRecord* enter = nullptr;
    for (const FrameRecord& f : run.frames) {
        if (f.totalMs < 0) continue;  // the loop closed before this one was timed
        all.push_back(&f);
        if (f.phase == Phase::Play) play.push_back(&f);
        if (f.phase == Phase::Menu) menu.push_back(&f);
        if (f.phase == Phase::Intro && f.tilesRead) introReads.push_back(&f);
        if (f.number == GameplayRun::menuFrames + 1) enter = &f;
    }
    if (play.empty()) {
        std::printf("window gameplay: play never began\n");
        return 1;
    }
    for (const FrameRecord& f : run.frames)
        if (f.phase == Phase::Intro && f.number < play.front()->number) introEnd.push_back(&f);
    if (introEnd.size() > 60) introEnd.erase(introEnd.begin(), introEnd.end() - 60);
    playStart.assign(play.begin(), play.begin() + std::min<std::size_t>(60, play.size()));

    int over = 0, overlayFrames = 0, uploads = 0;
    double uploadMs = 0;
    for (const FrameRecord* f : play) {
        over += f->totalMs > 1000.0 / 60.0 ? 1 : 0;
        overlayFrames += f->overlay ? 1 : 0;
        uploads += f->uploads;
        uploadMs += f->uploadMs;
    }
    double covered = 0;
    for (const FrameRecord* f : play) covered += f->coveredPixels;
    // Intervals between the starts of consecutive play frames: the pacing.
    int late = 0;
    for (std::size_t i = 1; i < play.size(); ++i)
        late += std::chrono::duration<double, std::milli>(play[i]->began - play[i - 1]->began).count() > 20.0
                    ? 1
                    : 0;

    std::printf(
        "window gameplay: %s, %dx%d, %s\n", run.glRenderer.c_str(), benchplay::windowWidth,
        benchplay::windowHeight,
        run.uploadDuringIntro ? "pictures uploaded during the intro" : "pictures uploaded at first draw");
    if (!run.server.empty()) {
        std::printf(
            "leaderboard: %s; run sent at play frame %d, answered at %d (%s); world best fetched at %d, its "
            "run in at %d, its ghost drawn from %d\n",
            run.server.c_str(), run.sendAt, run.rankedAt, run.rankLine.c_str(), run.fetchAt, run.bestRunAt,
            run.ghostAt);
        // The frames while a request was out: from each ask to its answer.
        int over = 0, counted = 0;
        for (const FrameRecord* f : play) {
            const int at = f->number - play.front()->number + 1;
            const bool sending = at >= run.sendAt && (run.rankedAt == 0 || at <= run.rankedAt);
            const bool fetching = at >= run.fetchAt && (run.ghostAt == 0 || at <= run.ghostAt);
            if (!sending && !fetching) continue;
            counted += 1;
            over += f->totalMs > 1000.0 / 60.0 ? 1 : 0;
        }
        std::printf("  frames while a request was out: %d, %d of them over 16.7 ms\n", counted, over);
    }
    std::printf("play span: %zu frames (%.1f s at 60 a second), %d taps, %d frames under an overlay\n",
                play.size(), play.size() / 60.0, run.taps, overlayFrames);
    printSpread("frame", play, [](const FrameRecord& f) { return f.totalMs; });
    printSpread("update", play, [](const FrameRecord& f) { return f.updateMs; });
    printSpread("draw", play, [](const FrameRecord& f) { return f.drawMs; });
    printSpread("swap", play, [](const FrameRecord& f) { return f.swapMs(); });
    std::printf("  frames over 16.7 ms: %d of %zu; frame starts more than 20 ms apart: %d\n", over,
                play.size(), late);
    std::printf(
        "  textured quads cover %.2f windows a frame on average; %d uploads in play, %.2f ms in all\n",
        covered / play.size() / (benchplay::windowWidth * benchplay::windowHeight), uploads, uploadMs);
    // The player's whole way from the menu to the level's end: the goal is
    // that no frame of it goes over budget, the Enter frame included.
    int overAll = 0;
    for (const FrameRecord* f : all) overAll += f->totalMs > 1000.0 / 60.0 ? 1 : 0;
    std::printf("whole run, menu to the last play frame: %zu frames, %d over 16.7 ms\n", all.size(), overAll);
    printFrame("worst frame of the run", *worstOf(all));
    std::printf("title menu: %zu frames\n", menu.size());
    printSpread("frame", menu, [](const FrameRecord& f) { return f.totalMs; });
    std::printf("around the start of play:\n");
    if (enter != nullptr) printFrame("Enter (level load)", *enter);
    if (!introReads.empty()) printFrame("worst intro tile read", *worstOf(introReads));
    if (!introEnd.empty()) printFrame("worst of last 60 intro", *worstOf(introEnd));
    printFrame("first play frame", *play.front());
    printFrame("worst of first 60 play", *worstOf(playStart));
    std::vector<const FrameRecord*> slowest = play;
    std::sort(slowest.begin(), slowest.end(),
              [](const FrameRecord* a, const FrameRecord* b) { return a->totalMs > b->totalMs; });
    std::printf("slowest play frames:\n");
    for (std::size_t i = 0; i < 5 && i < slowest.size(); ++i) printFrame("", *slowest[i]);
    std::printf(
        "resident memory: %.1f MB on the title menu, %.1f MB after the level load, %.1f MB at the intro's "
        "end, "
        "%.1f MB after the first play frame, %.1f MB at the end\n",
        run.residentAtMenu, run.residentAfterLoad, run.residentAtIntroEnd, run.residentAtPlay,
        run.residentAtEnd);
    std::printf("peak resident memory: %.1f MB (ru_maxrss after the loop), last raised in frame %d\n", peakMB,
                run.peakFrame);
    std::printf("load averages: %s before, %s after\n", loadBefore.c_str(),
                benchplay::loadAverages().c_str());
    return 0;
}
