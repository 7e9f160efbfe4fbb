#include "RawHttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

std::size_t ContentLength(const std::string& head) {
    std::string lower = head;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    std::size_t start = at + std::strlen("\r\ncontent-length:");
    while (start < lower.size() && lower[start] == ' ') ++start;
    std::size_t length = 0;
    std::from_chars(lower.data() + start, lower.data() + lower.size(), length);
    return length;
}

}  // namespace

RawHttpClient::RawHttpClient(int port, const std::string& from) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &source.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

RawHttpClient::~RawHttpClient() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawHttpClient::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (fd_ >= 0 && sent < bytes.size()) {
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return fd_ >= 0;
}

void RawHttpClient::HalfClose() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_WR);
}

bool RawHttpClient::Fill(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<Duration>(deadline - Clock::now()).count();
    if (fd_ < 0 || left <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char chunk[16384];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
}

std::optional<RawAnswer> RawHttpClient::Read(Duration within) {
    const auto deadline = Clock::now() + within;
    std::size_t end = std::string::npos;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
        if (!Fill(deadline)) return std::nullopt;
    }
    RawAnswer answer;
    answer.head = buffer_.substr(0, end + 4);
    const std::size_t length = ContentLength(answer.head);
    while (buffer_.size() < end + 4 + length) {
        if (!Fill(deadline)) return std::nullopt;
    }
    answer.body = buffer_.substr(end + 4, length);
    buffer_.erase(0, end + 4 + length);
    std::from_chars(answer.head.data() + 9, answer.head.data() + answer.head.size(), answer.status);
    return answer;
}

bool RawHttpClient::ClosedBy(Duration within) {
    if (fd_ < 0) return true;
    const auto deadline = Clock::now() + within;
    // At least one look, so that no time at all asks whether it is closed already.
    do {
        const auto left = std::chrono::duration_cast<Duration>(deadline - Clock::now()).count();
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::max<long>(0, left))) <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return true;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    } while (Clock::now() < deadline);
    return false;
}

std::string RawHttpClient::Post(const std::string& path, const std::string& deviceHeader, const std::string& body,
                                const std::string& extraHeaders) {
    return "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: Android\r\ndeviceid: " + deviceHeader +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}
