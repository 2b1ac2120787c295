/*
 * A small HTTP server on the loopback address that answers requests by a plan, so a client's
 * retries can be tested. One thread accepts connections and gives each its own thread, which draws
 * the next answer, reads the request and then replies, hangs up or stalls. The mutex guards the
 * plan, its position, the request count and the acknowledged bodies, which tests read from their
 * own thread. Destruction waits for all of these threads.
 */
#include "tests/engine/services/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace kbtest {
namespace {

// Also bounds how long the acceptor waits before it looks at stopping_ again.
constexpr int kPollMs = 50;

// Reads one request (headers, then Content-Length bytes of body); "" on failure.
std::string ReadBody(int client) {
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t length = 0;
    for (;;) {
        // Needs the headers, the 4 bytes of the blank line and the body: with headerEnd 100 and
        // length 20, 124 bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) break;
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return "";
        data.append(buffer, size_t(n));
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            size_t at = data.find("Content-Length:");
            if (at == std::string::npos) at = data.find("content-length:");
            // 15 is the length of the header name with its colon. Without the header, length stays
            // 0 and the body is empty.
            if (at != std::string::npos) length = std::strtoul(data.c_str() + at + 15, nullptr, 10);
        }
    }
    return data.substr(headerEnd + 4, length);
}

void Reply(int client, const char* status) {
    std::string reply = std::string("HTTP/1.1 ") + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::vector<Answer> plan, double delaySeconds)
    : delaySeconds_(delaySeconds), plan_(std::move(plan)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The acceptor is joined first because it is what adds to connections_; the listener closes
    // once nothing polls it.
    stopping_ = true;
    acceptor_.join();
    for (std::thread& t : connections_) t.join();
    ::close(listener_);
}

std::string LoopbackHttpServer::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

// Starts the new plan at its first answer but keeps the request count and the acknowledged bodies.
void LoopbackHttpServer::Plan(std::vector<Answer> plan) {
    std::lock_guard lock(mutex_);
    plan_ = std::move(plan);
    next_ = 0;
}

int LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> LoopbackHttpServer::acknowledged() const {
    std::lock_guard lock(mutex_);
    return acknowledged_;
}

bool LoopbackHttpServer::WaitFor(const std::function<bool(const LoopbackHttpServer&)>& pred, double maxSeconds) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // Called without the lock, since requests() and acknowledged() take it themselves.
        if (pred(*this)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    // Catches a change during the last sleep.
    return pred(*this);
}

LoopbackHttpServer::Answer LoopbackHttpServer::NextAnswer() {
    std::lock_guard lock(mutex_);
    ++requests_;
    // The last answer repeats: with two entries, a third request has next_ 2 and gets entry 1. An
    // empty plan accepts.
    Answer answer = plan_.empty() ? Answer::Accept : plan_[std::min(next_, plan_.size() - 1)];
    ++next_;
    return answer;
}

void LoopbackHttpServer::AcceptLoop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Each connection on its own thread: a held request must not stall the retry behind it.
        connections_.emplace_back([this, client] { Serve(client, NextAnswer()); });
    }
}

void LoopbackHttpServer::Serve(int client, Answer answer) {
    std::string body = ReadBody(client);
    switch (answer) {
        case Answer::Accept: {
            std::lock_guard lock(mutex_);
            // Stored before the reply goes out, so a client that has seen 200 finds its body here.
            acknowledged_.push_back(body);
        }
            Reply(client, "200 OK");
            break;
        case Answer::Refuse:
            Reply(client, "503 Service Unavailable");
            break;
        case Answer::Drop:
            break;
        case Answer::Delay:
            // The body is not recorded as acknowledged, although 200 is sent in the end.
            std::this_thread::sleep_for(std::chrono::duration<double>(delaySeconds_));
            Reply(client, "200 OK");  // too late: the client has given up on it
            break;
    }
    ::close(client);
}

}  // namespace kbtest
