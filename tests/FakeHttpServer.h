#pragma once

// A small HTTP server on the loopback address for the leaderboard's tests: it
// answers each request with whatever bytes a test hands it (a proper answer,
// garbage, an answer that never ends or stops half way), so the client can
// be held to what it does with each. One connection at a time; it closes
// each connection after its answer.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

struct Request {
    std::string method;
    std::string target;  // the path and query, as sent
    std::string body;
};

// What the server does with a request: `head` and `body` are written as
// they are; then, with `trickle`, one more byte every `trickle` until the
// client hangs up; with `endless`, more bytes as fast as the client takes
// them until it hangs up.
struct Reply {
    std::string bytes;
    std::chrono::milliseconds trickle{0};
    bool endless = false;
};

// A whole answer with the status, a body and its length.
inline Reply answer(int status, const std::string& body, const std::string& type = "application/json") {
    Reply reply;
    reply.bytes = "HTTP/1.1 " + std::to_string(status) + " Whatever\r\nContent-Type: " + type +
                  "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                  body;
    return reply;
}

class FakeHttpServer {
public:
    using Handler = std::function<Reply(const Request&)>;

    // Listens on 127.0.0.1:`port` (0: a free port of the system's choice).
    explicit FakeHttpServer(Handler handler, int port = 0) : handler(std::move(handler)) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 16) != 0) {
            ::close(listener);
            listener = -1;
            return;
        }
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        boundPort = ntohs(address.sin_port);
        worker = std::thread([this] { serve(); });
    }

    ~FakeHttpServer() {
        stopping = true;
        if (worker.joinable()) worker.join();
        if (listener >= 0) ::close(listener);
    }

    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    bool listening() const { return listener >= 0; }
    int port() const { return boundPort; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(boundPort); }

    std::vector<Request> requests() const {
        const std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }

private:
    bool readable(int fd) const {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 20) > 0;
    }

    void serve() {
        while (!stopping) {
            if (!readable(listener)) continue;
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            talk(fd);
            ::close(fd);
        }
    }

    // Reads one request: its head, then as many body bytes as it says.
    bool readRequest(int fd, Request& request) {
        std::string got;
        std::size_t headEnd = std::string::npos;
        std::size_t length = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stopping && std::chrono::steady_clock::now() < giveUp) {
            if (headEnd != std::string::npos && got.size() >= headEnd + 4 + length) break;
            if (!readable(fd)) continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            got.append(buffer, static_cast<std::size_t>(n));
            if (headEnd == std::string::npos && (headEnd = got.find("\r\n\r\n")) != std::string::npos) {
                std::string head = got.substr(0, headEnd);
                for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                const std::size_t at = head.find("\r\ncontent-length:");
                if (at != std::string::npos) length = std::stoul(head.substr(at + 17));
            }
        }
        if (headEnd == std::string::npos) return false;
        const std::size_t space = got.find(' ');
        const std::size_t second = got.find(' ', space + 1);
        request.method = got.substr(0, space);
        request.target = got.substr(space + 1, second - space - 1);
        request.body = got.substr(headEnd + 4, length);
        return true;
    }

    bool write(int fd, const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    void talk(int fd) {
        Request request;
        if (!readRequest(fd, request)) return;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(request);
        }
        const Reply reply = handler(request);
        if (!write(fd, reply.bytes)) return;
        if (reply.endless) {
            const std::string more(64 * 1024, 'x');
            while (!stopping && write(fd, more)) {
            }
        } else if (reply.trickle.count() > 0) {
            while (!stopping && write(fd, "x")) std::this_thread::sleep_for(reply.trickle);
        }
        ::shutdown(fd, SHUT_RDWR);
    }

    Handler handler;
    int listener = -1;
    int boundPort = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::vector<Request> seen;
    std::thread worker;
};

}  // namespace testnet
