// A tiny HTTP server on 127.0.0.1 (a free port) for the uploader tests. Each request gets the
// next planned answer (the last one repeats): accept (200), refuse (503), drop the connection
// unanswered, or hold it past the client's timeout before answering 200. It records what it
// received and which bodies it acknowledged promptly.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kbtest {

class LoopbackHttpServer {
public:
    enum class Answer { Accept, Refuse, Drop, Delay };

    explicit LoopbackHttpServer(std::vector<Answer> plan, double delaySeconds = 2.0);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url() const;
    // Replaces the answers still to come.
    void Plan(std::vector<Answer> plan);
    int requests() const;
    // The bodies answered 200 at once, in order.
    std::vector<std::string> acknowledged() const;
    // Waits (bounded) until pred holds for this server; false when it never did.
    bool WaitFor(const std::function<bool(const LoopbackHttpServer&)>& pred, double maxSeconds = 20) const;

private:
    void AcceptLoop();
    void Serve(int client, Answer answer);
    Answer NextAnswer();

    int listener_ = -1;
    int port_ = 0;
    double delaySeconds_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Answer> plan_;
    size_t next_ = 0;
    int requests_ = 0;
    std::vector<std::string> acknowledged_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace kbtest
