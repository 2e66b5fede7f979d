// Feeds arbitrary answers to the leaderboard client, as if a server had sent
// them, to every kind of request it makes: a submission, the boards' sizes,
// a top list, the world best and its run. No socket: a client of the
// fuzzer's own hands the bytes back.
//
// Input layout: one byte picks the status, the rest is the body.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Leaderboard.h"
#include "core/LeaderboardLines.h"
#include "platform/ofHttp.h"

namespace {

// Answers every request with the same status and body.
class EchoClient final : public ofHttpClient {
public:
    EchoClient(int status, std::string body) : status(status), body(std::move(body)) {}
    int send(ofHttpRequest) override {
        waiting.push_back(nextId);
        return nextId++;
    }
    std::vector<ofHttpAnswer> poll() override {
        std::vector<ofHttpAnswer> answers;
        for (const int id : waiting) {
            ofHttpAnswer answer;
            answer.id = id;
            answer.status = status;
            answer.body = body;
            if (status == 0) answer.problem = "cut short";
            answers.push_back(answer);
        }
        waiting.clear();
        return answers;
    }
    int pending() const override { return static_cast<int>(waiting.size()); }

private:
    int status;
    std::string body;
    std::vector<int> waiting;
    int nextId = 1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const int statuses[] = {200, 201, 0, 400, 404, 408, 422, 429, 302, 503};
    const int status = statuses[data[0] % (sizeof statuses / sizeof statuses[0])];
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);

    Brinmoor::LeaderboardSettings settings;
    settings.server = "http://127.0.0.1:9";
    settings.player = "Ada";
    settings.retryFrames = 1;
    Brinmoor::Leaderboard board;
    board.configure(settings, "", [&] { return std::make_unique<EchoClient>(status, body); });
    const std::string run = "level level1.xml\ndigest 0123456789abcdef\nversion 1.0.0\n2 key 13\n";
    board.send("Snowdrift", run);
    board.fetchWorldBest("Snowdrift");
    Brinmoor::worldTop(board, "Snowdrift");
    // Each answer may ask again (the boards' sizes, the world best's run,
    // the queue's next try): a few frames take them all.
    for (int frame = 0; frame < 4; ++frame) board.update();
    (void)board.rankLine("Snowdrift");
    (void)Brinmoor::worldTop(board, "Snowdrift");
    const std::string* best = board.worldBestRun("Snowdrift");
    (void)best;
    return 0;
}
