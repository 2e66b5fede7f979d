// The browser's HTTP: the page's fetch (web/http.js) does the requests on
// its own while the game runs its frames; poll() takes what has come, between
// frames. There is no second thread in the page, and none is needed.

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/ofHttp.h"

namespace {

// clang-format off
EM_JS(int, ofWebHttpNewClient, (), {
    return Module["httpNewClient"]();
});

EM_JS(void, ofWebHttpSend, (int client, int id, const char* method, const char* url, const char* body, int bodyLength,
                            const char* contentType, int timeoutMs, int maxBody), {
    Module["httpSend"](client, id, UTF8ToString(method), UTF8ToString(url), UTF8ToString(body, bodyLength),
                       UTF8ToString(contentType), timeoutMs, maxBody);
});

// The id of the oldest answer that has come, or 0.
EM_JS(int, ofWebHttpNext, (int client), {
    const answers = Module["httpAnswers"][client];
    return answers.length > 0 ? answers[0].id : 0;
});

EM_JS(int, ofWebHttpStatus, (int client), {
    return Module["httpAnswers"][client][0].status;
});

// The oldest answer's body (part 0) or problem (part 1), in memory the
// caller frees.
EM_JS(char*, ofWebHttpText, (int client, int part), {
    const answer = Module["httpAnswers"][client][0];
    const text = part === 0 ? answer.body : answer.problem;
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});

EM_JS(void, ofWebHttpDrop, (int client), {
    Module["httpAnswers"][client].shift();
});
// clang-format on

std::string takeText(int client, int part) {
    char* text = ofWebHttpText(client, part);
    std::string copy = text != nullptr ? text : "";
    std::free(text);
    return copy;
}

class ofHttpFetch final : public ofHttpClient {
public:
    explicit ofHttpFetch(ofHttpLimits limits) : limits(std::move(limits)), client(ofWebHttpNewClient()) {}

    int send(ofHttpRequest request) override {
        const int id = nextId++;
        unanswered += 1;
        ofWebHttpSend(client, id, request.method.c_str(), request.url.c_str(), request.body.c_str(),
                      static_cast<int>(request.body.size()), request.contentType.c_str(),
                      static_cast<int>(limits.totalMilliseconds), static_cast<int>(limits.maxBody));
        return id;
    }

    std::vector<ofHttpAnswer> poll() override {
        std::vector<ofHttpAnswer> taken;
        while (const int id = ofWebHttpNext(client)) {
            ofHttpAnswer answer;
            answer.id = id;
            answer.status = ofWebHttpStatus(client);
            answer.body = takeText(client, 0);
            answer.problem = takeText(client, 1);
            ofWebHttpDrop(client);
            taken.push_back(std::move(answer));
        }
        unanswered -= static_cast<int>(taken.size());
        return taken;
    }

    int pending() const override { return unanswered; }

private:
    ofHttpLimits limits;
    int client;
    int nextId = 1;
    int unanswered = 0;
};

}  // namespace

std::unique_ptr<ofHttpClient> ofMakeHttpClient(const ofHttpLimits& limits) {
    return std::make_unique<ofHttpFetch>(limits);
}
