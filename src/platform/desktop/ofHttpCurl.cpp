/*
 * Runs HTTP requests through libcurl on a background thread. send() numbers a request and queues
 * it, work() takes it out on the worker and has perform() do the transfer, and poll() hands back
 * finished answers, matched to their requests by id. One mutex guards the queue, the answers and
 * the counters, and the worker lets go of it during a transfer. Shutdown uses two flags: one under
 * the mutex for the waiting worker, one atomic for a transfer under way.
 */
#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/ofHttp.h"

namespace {

// One worker thread does the requests one after the other with one curl
// handle (so a keep-alive connection is reused); the game's thread only
// queues and takes answers under the lock, and never waits on the network.
class ofHttpCurl final : public ofHttpClient {
public:
    explicit ofHttpCurl(ofHttpLimits limits) : limits(std::move(limits)) {
        // curl 7.84 and later make this safe beside other threads; it is
        // counted, so the cleanup below undoes only this client's share.
        initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }

    // Requests still queued are dropped, since work() checks for the stop before it looks at the
    // queue. The global cleanup comes after the join because the worker frees its curl handle as
    // it ends.
    ~ofHttpCurl() override {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        stopFlag = true;
        wake.notify_all();
        // A transfer under way stops at its next progress call.
        if (worker.joinable()) worker.join();
        if (initialised) curl_global_cleanup();
    }

    int send(ofHttpRequest request) override {
        const std::lock_guard<std::mutex> lock(mutex);
        const int id = nextId++;
        waiting.emplace_back(id, std::move(request));
        unanswered += 1;
        // The thread starts with the first request, so a client that sends nothing has none.
        if (!worker.joinable()) worker = std::thread([this] { work(); });
        wake.notify_one();
        return id;
    }

    std::vector<ofHttpAnswer> poll() override {
        const std::lock_guard<std::mutex> lock(mutex);
        std::vector<ofHttpAnswer> taken;
        taken.swap(done);
        unanswered -= static_cast<int>(taken.size());
        return taken;
    }

    // Counts requests queued, under way, or finished but not yet polled: with three sent and two
    // finished it stays 3 until poll() takes those two and leaves 1.
    int pending() const override {
        const std::lock_guard<std::mutex> lock(mutex);
        return unanswered;
    }

private:
    struct Transfer {
        std::string body;
        std::size_t maxBody = 0;
        bool tooLarge = false;
        const std::atomic<bool>* stop = nullptr;
    };

    static std::size_t keep(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Checked before appending, so the body never passes the limit: with a limit of 1000 and
        // 900 held, a piece of 200 is refused whole.
        if (transfer->body.size() + bytes > transfer->maxBody) {
            transfer->tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    // Runs during the transfer without the mutex, hence the atomic flag; a nonzero return makes
    // curl abort.
    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
    }

    void work() {
        CURL* easy = curl_easy_init();
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || !waiting.empty(); });
            if (stopping) break;
            auto [id, request] = std::move(waiting.front());
            waiting.pop_front();
            lock.unlock();
            // Without a curl handle each request still gets an answer, carrying a problem, so
            // pending() can fall again.
            ofHttpAnswer answer = easy != nullptr ? perform(easy, request) : ofHttpAnswer{};
            if (easy == nullptr) answer.problem = "the HTTP library could not start";
            answer.id = id;
            lock.lock();
            done.push_back(std::move(answer));
        }
        lock.unlock();
        if (easy != nullptr) curl_easy_cleanup(easy);
    }

    ofHttpAnswer perform(CURL* easy, const ofHttpRequest& request) {
        // Clears the previous request's options, among them its POST settings and pointers to
        // locals of that call, but keeps live connections.
        curl_easy_reset(easy);
        Transfer transfer;
        transfer.maxBody = limits.maxBody;
        transfer.stop = &stopFlag;
        char error[CURL_ERROR_SIZE] = {0};
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect comes back as its own 3xx status.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps curl from using signals for timeouts, which is unsafe with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMilliseconds);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalMilliseconds);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBody));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, limits.userAgent.c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &ofHttpCurl::keep);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        // curl calls progress() only with this at 0.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &ofHttpCurl::progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
        curl_slist* headers = nullptr;
        if (request.method == "POST") {
            headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
            // No "Expect: 100-continue" pause before the body.
            headers = curl_slist_append(headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // curl does not copy the body, so `request` must outlive the transfer; the explicit
            // size lets it hold zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
        const CURLcode result = curl_easy_perform(easy);
        curl_slist_free_all(headers);

        ofHttpAnswer answer;
        // An HTTP error such as 404 also lands here, with its status and body.
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            answer.status = static_cast<int>(status);
            answer.body = std::move(transfer.body);
            if (answer.status == 0) answer.problem = "the server sent no status";
        } else if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            answer.problem = "the answer is larger than " + std::to_string(limits.maxBody) + " bytes";
        } else if (result == CURLE_OPERATION_TIMEDOUT) {
            // Rounded up to whole seconds: 1500 ms reads as 2 s, 2000 ms also as 2 s.
            answer.problem =
                "no whole answer within " + std::to_string((limits.totalMilliseconds + 999) / 1000) + " s";
        } else {
            answer.problem = error[0] != '\0' ? error : curl_easy_strerror(result);
        }
        return answer;
    }

    ofHttpLimits limits;
    bool initialised = false;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<int, ofHttpRequest>> waiting;
    std::vector<ofHttpAnswer> done;
    int nextId = 1;
    int unanswered = 0;
    bool stopping = false;
    std::atomic<bool> stopFlag{false};
    std::thread worker;
};

}  // namespace

std::unique_ptr<ofHttpClient> ofMakeHttpClient(const ofHttpLimits& limits) {
    return std::make_unique<ofHttpCurl>(limits);
}
