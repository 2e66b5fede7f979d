#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// HTTP for the game's few talks with a server the player named (the
// leaderboard). A request is queued and returns at once; its answer is taken
// with poll() at a frame boundary, so no frame ever waits for the network.
// The desktop runs the requests on one worker thread with libcurl
// (desktop/ofHttpCurl.cpp), the browser hands them to fetch
// (web/ofHttpFetch.cpp). Only http and https are spoken; no redirect is
// followed, no cookie or credential is sent.

struct ofHttpRequest {
    std::string method = "GET";  // GET or POST
    std::string url;             // absolute, http:// or https://
    std::string body;            // sent with a POST
    std::string contentType = "text/plain; charset=utf-8";
};

struct ofHttpAnswer {
    int id = 0;      // what send() gave for the request
    int status = 0;  // the HTTP status; 0 when no whole answer came
    std::string body;
    // Why no whole answer came (refused, timed out, too large, cut off), in
    // a few words; empty when `status` is set.
    std::string problem;
};

struct ofHttpLimits {
    long connectMilliseconds = 5000;
    long totalMilliseconds = 15000;  // the whole request, slow answers included
    std::size_t maxBody = std::size_t{1} << 20;
    std::string userAgent = "brinmoor";
};

class ofHttpClient {
public:
    virtual ~ofHttpClient() = default;
    ofHttpClient() = default;
    ofHttpClient(const ofHttpClient&) = delete;
    ofHttpClient& operator=(const ofHttpClient&) = delete;

    // Queues a request and returns its id (from 1 up) without waiting.
    virtual int send(ofHttpRequest request) = 0;
    // The answers that came since the last call, in no promised order;
    // never waits.
    virtual std::vector<ofHttpAnswer> poll() = 0;
    // Requests sent and not yet taken by poll().
    virtual int pending() const = 0;
};

// The back end's client: its worker (or the page's fetch) starts with the
// first request, never before.
std::unique_ptr<ofHttpClient> ofMakeHttpClient(const ofHttpLimits& limits);
