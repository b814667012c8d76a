// A process at the other end of a socketpair that reads a fixed number of
// bytes and answers with a fixed number, with no framing, codec or event
// loop: the floor any channel between two processes stands on, measured in
// the same run as the channel itself.
#pragma once

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qorvi::channel_bench {

class RawSocketPeer final {
public:
  // The peer reads `request` bytes, then writes `answer` bytes back, until
  // its end closes.
  RawSocketPeer(std::size_t request, std::size_t answer)
      : _request(request), _answer(answer), _buffer(std::max(request, answer)) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
      return;
    }
    _pid = ::fork();
    if (_pid == 0) {
      // Only system calls from here: this is a copy of a threaded process.
      // Nothing else of the parent's is kept open (other peers' ends included).
      ::close_range(3, static_cast<unsigned>(fds[1]) - 1, 0);
      ::close_range(static_cast<unsigned>(fds[1]) + 1, ~0U, 0);
      serve(fds[1]);
      ::_exit(0);
    }
    ::close(fds[1]);
    _fd = _pid > 0 ? fds[0] : -1;
    if (_fd < 0) {
      ::close(fds[0]);
    }
  }

  ~RawSocketPeer() {
    if (_fd >= 0) {
      ::shutdown(_fd, SHUT_RDWR);
      ::close(_fd);
    }
    if (_pid > 0) {
      ::waitpid(_pid, nullptr, 0);
    }
  }

  RawSocketPeer(const RawSocketPeer&) = delete;
  RawSocketPeer& operator=(const RawSocketPeer&) = delete;

  [[nodiscard]] bool ok() const { return _fd >= 0; }
  // Writes the request (`request` bytes of `data`).
  bool send(const char* data) { return writeAll(_fd, data, _request); }
  // Reads the whole answer.
  bool receive() { return readAll(_fd, _buffer.data(), _answer); }

private:
  void serve(int fd) {
    while (readAll(fd, _buffer.data(), _request) && writeAll(fd, _buffer.data(), _answer)) {
    }
  }

  static bool readAll(int fd, char* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::read(fd, out + done, size - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n == 0 || errno != EINTR) {
        return false;
      }
    }
    return true;
  }

  static bool writeAll(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno != EINTR) {
        return false;
      }
    }
    return true;
  }

  std::size_t _request;
  std::size_t _answer;
  std::vector<char> _buffer;
  int _fd = -1;
  pid_t _pid = -1;
};

}  // namespace qorvi::channel_bench
