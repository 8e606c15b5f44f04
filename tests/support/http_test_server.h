#pragma once

// A small HTTP server for download tests: it listens on the loopback interface
// on a free port, serves one connection at a time on a thread of its own, and
// answers each path (its query left out) as the test says. It records the
// paths it was asked for.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tintara::testing {

class HttpTestServer {
public:
    enum class Kind {
        Body,        // status and body, with its length
        NoLength,    // status and body, ended by closing the connection
        CloseEarly,  // a length, half the body, then the connection closes
        Stall,       // a length, a few bytes, then nothing until the client leaves
        Trickle,     // a length, then a byte every 50 ms until the client leaves
        Redirect,    // 302 to body (an address)
    };
    struct Answer {
        Kind kind = Kind::Body;
        int status = 200;
        std::string body;
    };

    HttpTestServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;  // the system picks a free port
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) == 0) {
            wakeRead_ = pipeEnds[0];
            wakeWrite_ = pipeEnds[1];
        }
        thread_ = std::thread([this] { serve(); });
    }
    ~HttpTestServer() {
        stopping_ = true;
        if (::write(wakeWrite_, "x", 1) < 0) {
        }
        thread_.join();
        ::close(listener_);
        ::close(wakeRead_);
        ::close(wakeWrite_);
    }

    int port() const { return port_; }
    std::string base() const { return "127.0.0.1:" + std::to_string(port_); }  // host and port

    void answer(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    std::vector<std::string> requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }

private:
    // Waits for the socket to be readable; false when the server stops first.
    bool waitReadable(int fd) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) return false;
            if (fds[1].revents) return false;
            if (fds[0].revents) return true;
        }
    }
    void serve() {
        while (!stopping_) {
            if (!waitReadable(listener_)) return;
            int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            handle(client);
            ::close(client);
        }
    }
    static void sendAll(int fd, const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += size_t(n);
        }
    }
    void handle(int client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!waitReadable(client)) return;
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, size_t(n));
        }
        std::string path = request.substr(0, request.find("\r\n"));
        path = path.substr(path.find(' ') + 1);
        path = path.substr(0, path.find(' '));
        Answer answer{Kind::Body, 404, "not here"};
        {
            std::lock_guard lock(mutex_);
            requested_.push_back(path);
            if (auto it = answers_.find(path.substr(0, path.find('?'))); it != answers_.end()) answer = it->second;
        }
        const std::string status = "HTTP/1.1 " + std::to_string(answer.status) + " Answer\r\nConnection: close\r\n";
        const std::string length = "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n";
        switch (answer.kind) {
        case Kind::Body: sendAll(client, status + length + answer.body); break;
        case Kind::NoLength: sendAll(client, status + "\r\n" + answer.body); break;
        case Kind::CloseEarly: sendAll(client, status + length + answer.body.substr(0, answer.body.size() / 2)); break;
        case Kind::Stall:
            sendAll(client, status + length + answer.body.substr(0, 4));
            while (waitReadable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
            break;
        case Kind::Trickle:
            sendAll(client, status + length);
            for (size_t i = 0; i < answer.body.size() && !stopping_; ++i) {
                pollfd fds[2] = {{client, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
                if (::poll(fds, 2, 50) != 0) break;  // the client left, or the server stops
                sendAll(client, answer.body.substr(i, 1));
            }
            break;
        case Kind::Redirect:
            sendAll(client, "HTTP/1.1 302 Found\r\nConnection: close\r\nLocation: " + answer.body +
                                "\r\nContent-Length: 0\r\n\r\n");
            break;
        }
    }

    int listener_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requested_;
    std::thread thread_;
};

}  // namespace tintara::testing
