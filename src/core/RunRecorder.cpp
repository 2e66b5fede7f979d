/*
 * Keeps two records side by side: `latest`, the newest events in the program's own frame numbers
 * whether or not a run is on, and `run`, the script being built with frames counted from 1.
 * `start` seeds the script from `latest`, the note methods add to it, and `finish` moves it out. A
 * run that ends or grows too long goes through `stop`, which empties `run` but leaves `latest` for
 * the next start.
 */
#include "core/RunRecorder.h"

#include <algorithm>
#include <string>

#include "core/GameVersion.h"

namespace Brinmoor {

void RunRecorder::note(const InputEvent& event) {
    // A frame's events may be noted while the frame before it runs (an
    // on-screen button's key goes up a frame after it went down), so the two
    // newest frames are kept.
    std::size_t old = 0;
    while (old < latest.size() && latest[old].frame < event.frame - 1) ++old;
    // With an event for frame 10, those of frame 8 and before go; the scan stops at the first one
    // kept, so it counts on events arriving in frame order.
    latest.erase(latest.begin(), latest.begin() + static_cast<std::ptrdiff_t>(old));
    latest.push_back(event);
    if (!recording || event.frame < firstFrame) return;
    InputEvent inRun = event;
    inRun.frame = event.frame - firstFrame + 1;
    if (inRun.frame > longestRun) {
        stop();
        return;
    }
    run.events.push_back(inRun);
}

void RunRecorder::prepare() {
    if (preparedPath.capacity() >= preparedPositions) return;
    // Written once: reserving alone would leave each page to fault in the
    // frame that first reaches it.
    preparedPath.assign(preparedPositions, PathPoint{});
    // Clearing keeps the capacity, which the check above relies on to skip the work next time.
    preparedPath.clear();
}

void RunRecorder::start(int frame, const std::string& level, const std::string& digest,
                        const std::string& opening) {
    recording = true;
    firstFrame = frame;
    run = Script();
    // The move takes the room along, so `prepare` has to make it again before another run can have
    // it.
    run.path = std::move(preparedPath);
    preparedPath = {};
    run.level = level;
    run.digest = digest;
    run.version = gameVersion();
    run.opening = opening;
    for (const InputEvent& event : latest) {
        if (event.frame < frame) continue;
        InputEvent inRun = event;
        // For a run starting at frame 500, an event of frame 500 becomes 1 and one of 503 becomes
        // 4.
        inRun.frame = event.frame - firstFrame + 1;
        run.events.push_back(inRun);
    }
}

void RunRecorder::noteBanner(int hint) {
    if (!recording) return;
    std::vector<int>& banners = run.banners;
    const auto at = std::lower_bound(banners.begin(), banners.end(), hint);
    // Keeps the list sorted and without repeats: noting 3 in {2, 5} gives {2, 3, 5}, noting 5
    // changes nothing.
    if (at == banners.end() || *at != hint) banners.insert(at, hint);
}

void RunRecorder::notePosition(int frame, int x, int y) {
    if (!recording) return;
    const int inRun = frame - firstFrame + 1;
    if (inRun > longestRun) {
        stop();
        return;
    }
    run.path.push_back({inRun, x, y});
}

void RunRecorder::forgetFrom(int frame) {
    const auto later = [frame](const InputEvent& event) { return event.frame >= frame; };
    latest.erase(std::remove_if(latest.begin(), latest.end(), later), latest.end());
    const int inRun = frame - firstFrame + 1;
    const auto laterInRun = [inRun](const InputEvent& event) { return event.frame >= inRun; };
    run.events.erase(std::remove_if(run.events.begin(), run.events.end(), laterInRun), run.events.end());
}

void RunRecorder::noteSpeed(int speed) {
    if (!recording || speed >= 100) return;
    // Speeds of 80, 50 and 70 leave "50".
    if (run.assisted.empty() || speed < std::stoi(run.assisted)) run.assisted = std::to_string(speed);
}

Script RunRecorder::finish() {
    // Moved out before `stop`, which would otherwise wipe it.
    Script done = recording ? std::move(run) : Script();
    stop();
    return done;
}

void RunRecorder::reset() {
    stop();
    latest.clear();
}

void RunRecorder::stop() {
    recording = false;
    run = Script();
}

}  // namespace Brinmoor
