/*
 * Serves canned answers from one background thread, handling one connection at a time: accept,
 * read the headers, record the request line, then answer and close, or keep the socket open for
 * "/hang". The constructor binds and listens before the thread starts, so url() works as soon as
 * the object exists. The test thread and the serving thread share the recorded lines under a mutex
 * and the stop flag as an atomic.
 */
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for the client's tests. "/missing" answers 404, "/hang" takes
// the request and never answers, every other path answers 200 with "hello" and the path.
class LocalHttpServer {
public:
    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, which asks the kernel for a free one; getsockname then reads back
        // which it chose.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LocalHttpServer() {
        // The order matters: serve() uses the listener and held_, so both are closed only after
        // the thread has ended. An idle thread notices the flag within its 20 ms poll.
        stop_ = true;
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy made under the lock, so the caller can read it while the server goes on
    // recording.
    std::vector<std::string> requestLines() {
        std::lock_guard lock(mutex_);
        return requestLines_;
    }

    // A port on which nothing listens: connecting is refused at once.
    static int closedPort() {
        // Binding makes the kernel pick a free port; the socket is closed without ever listening,
        // and only the number is kept.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    void serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            std::string request;
            char buffer[4096];
            // A request may arrive in several reads, so they are gathered up to the blank line
            // that ends the headers. A second of silence or a closed connection ends the wait with
            // whatever has come.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd c{fd, POLLIN, 0};
                if (::poll(&c, 1, 1000) <= 0) break;
                ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            std::string line = request.substr(0, request.find("\r\n"));
            {
                std::lock_guard lock(mutex_);
                requestLines_.push_back(line);
            }
            // For "GET /first HTTP/1.1" the first cut leaves "/first HTTP/1.1" and the second
            // "/first". A query string stays part of the path.
            std::string path = line.substr(line.find(' ') + 1);
            path = path.substr(0, path.find(' '));
            if (path == "/hang") {
                // Left open on purpose: closing it would end the client's request at once instead
                // of leaving it waiting.
                held_.push_back(fd);
                continue;
            }
            std::string status = path == "/missing" ? "404 Not Found" : "200 OK";
            std::string body = path == "/missing" ? "not here" : "hello " + path;
            std::string answer = "HTTP/1.1 " + status +
                                 "\r\nContent-Length: " + std::to_string(body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + body;
            ssize_t written = ::write(fd, answer.data(), answer.size());
            (void)written;
            ::close(fd);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requestLines_;
    // Filled by the serving thread and read by the destructor only after the join, so it needs no
    // lock.
    std::vector<int> held_;
};
