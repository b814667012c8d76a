#include "window_channel/frame_socket_p.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace qorvi::wc {

namespace {

constexpr qsizetype kReadChunk = 256 * 1024;
// Bytes read per notification before yielding to the rest of the loop.
constexpr qsizetype kReadBudget = 4 * 1024 * 1024;
// Pieces handed to one sendmsg: a few frames' headers and payloads.
constexpr int kMaxPiecesPerWrite = 32;
constexpr int kSendBuffer = 4 * 1024 * 1024;

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

int remainingMs(const QDeadlineTimer& deadline) {
  const qint64 left = deadline.remainingTime();
  return left < 0 ? -1 : static_cast<int>(std::min<qint64>(left, 1 << 30));
}

}  // namespace

FrameSocket::FrameSocket(int fd, QObject* parent) : QObject(parent), _fd(fd) {
  const int flags = ::fcntl(_fd, F_GETFL);
  if (flags >= 0) {
    ::fcntl(_fd, F_SETFL, flags | O_NONBLOCK);
  }
  // Room for a large state in one write: the default buffer holds about
  // 200 KB, and a frame that does not fit waits for the reader's loop turn
  // after turn. The system caps what it grants.
  const int sendBuffer = kSendBuffer;
  ::setsockopt(_fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof(sendBuffer));
  _readNotifier = new QSocketNotifier(QSocketNotifier::Read, this);
  _readNotifier->setSocket(_fd);
  _readNotifier->setEnabled(true);
  connect(_readNotifier, &QSocketNotifier::activated, this, &FrameSocket::onReadable);
  _writeNotifier = new QSocketNotifier(QSocketNotifier::Write, this);
  _writeNotifier->setSocket(_fd);
  _writeNotifier->setEnabled(false);
  connect(_writeNotifier, &QSocketNotifier::activated, this, &FrameSocket::onWritable);
}

FrameSocket::~FrameSocket() { close(); }

void FrameSocket::setHandlers(FrameHandler onFrame, CloseHandler onClose) {
  _onFrame = std::move(onFrame);
  _onClose = std::move(onClose);
}

namespace {

FrameSocket::SendTap& sendTap() {
  static FrameSocket::SendTap tap;
  return tap;
}

}  // namespace

void FrameSocket::setSendTap(SendTap tap) { sendTap() = std::move(tap); }

bool FrameSocket::send(const FrameHeader& header, const QByteArray& payload) {
  if (_fd < 0 || payload.size() > kMaxFramePayload) {
    return false;
  }
  if (sendTap()) {
    sendTap()(payload);
  }
  _outBytes += kFrameHeaderSize + payload.size();
  _out.push_back(encodeHeader(header, payload.size()));
  if (!payload.isEmpty()) {
    _out.push_back(payload);
  }
  if (!_writeNotifier->isEnabled()) {
    writeSome();
  }
  if (_maxQueuedBytes > 0 && _outBytes > _maxQueuedBytes) {
    _writeNotifier->setEnabled(false);
    dropOutput();
    failLater(QStringLiteral("stopped reading its channel"), true);
  }
  return true;
}

void FrameSocket::dropOutput() {
  _out.clear();
  _outOffset = 0;
  _outBytes = 0;
}

void FrameSocket::close() {
  if (_fd < 0) {
    return;
  }
  _readNotifier->setEnabled(false);
  _writeNotifier->setEnabled(false);
  ::close(_fd);
  _fd = -1;
  dropOutput();
}

void FrameSocket::drain() {
  if (_fd < 0) {
    return;
  }
  QPointer<FrameSocket> self(this);
  while (_fd >= 0) {
    if (!readAvailable(kReadBudget)) {
      return;
    }
    if (!self || _fd < 0) {
      return;
    }
    pollfd p{_fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) {
      return;
    }
  }
}

std::optional<Frame> FrameSocket::waitForFrame(int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  QByteArray& chunk = readBuffer();
  while (_fd >= 0) {
    if (std::optional<Frame> frame = _reader.next()) {
      if (_reader.buffered() > 0) {
        scheduleDispatch();
      }
      return frame;
    }
    if (_reader.hasError()) {
      failLater(QStringLiteral("protocol error: %1").arg(_reader.error()), true);
      return std::nullopt;
    }
    pollfd p{_fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, remainingMs(deadline));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return std::nullopt;
    }
    const ssize_t n = ::read(_fd, chunk.data(), static_cast<size_t>(chunk.size()));
    if (n > 0) {
      _reader.append(QByteArrayView(chunk.constData(), n));
    } else if (n == 0) {
      failLater(QStringLiteral("connection closed"), false);
      return std::nullopt;
    } else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      failLater(errnoText(errno), false);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

bool FrameSocket::flush(int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (_fd >= 0 && !_out.empty()) {
    pollfd p{_fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, remainingMs(deadline));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return false;
    }
    writeSome();
  }
  return _out.empty();
}

void FrameSocket::onReadable() { readAvailable(kReadBudget); }

bool FrameSocket::readAvailable(qsizetype budget) {
  QPointer<FrameSocket> self(this);
  QByteArray& chunk = readBuffer();
  qsizetype total = 0;
  while (_fd >= 0 && total < budget) {
    const ssize_t n = ::read(_fd, chunk.data(), static_cast<size_t>(chunk.size()));
    if (n > 0) {
      total += n;
      _reader.append(QByteArrayView(chunk.constData(), n));
      dispatchFrames();
      if (!self || _fd < 0) {
        return false;
      }
      if (n < chunk.size()) {
        return true;
      }
    } else if (n == 0) {
      fail(QStringLiteral("connection closed"), false);
      return false;
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      return true;
    } else {
      fail(errnoText(errno), false);
      return false;
    }
  }
  return _fd >= 0;
}

void FrameSocket::dispatchFrames() {
  QPointer<FrameSocket> self(this);
  while (_fd >= 0) {
    std::optional<Frame> frame = _reader.next();
    if (!frame) {
      break;
    }
    if (_onFrame) {
      _onFrame(std::move(*frame));
      if (!self) {
        return;
      }
    }
  }
  if (_fd >= 0 && _reader.hasError()) {
    fail(QStringLiteral("protocol error: %1").arg(_reader.error()), true);
  }
}

void FrameSocket::scheduleDispatch() {
  if (_dispatchScheduled) {
    return;
  }
  _dispatchScheduled = true;
  QTimer::singleShot(0, this, [this] {
    _dispatchScheduled = false;
    dispatchFrames();
  });
}

QByteArray& FrameSocket::readBuffer() {
  // Kept between reads: a fresh buffer of this size per read would be an mmap each time.
  if (_chunk.size() != kReadChunk) {
    _chunk = QByteArray(kReadChunk, Qt::Uninitialized);
  }
  return _chunk;
}

void FrameSocket::onWritable() { writeSome(); }

void FrameSocket::writeSome() {
  while (_fd >= 0 && !_out.empty()) {
    iovec pieces[kMaxPiecesPerWrite];
    int count = 0;
    for (auto it = _out.begin(); it != _out.end() && count < kMaxPiecesPerWrite; ++it, ++count) {
      const qsizetype skip = count == 0 ? _outOffset : 0;
      pieces[count].iov_base = const_cast<char*>(it->constData() + skip);
      pieces[count].iov_len = static_cast<size_t>(it->size() - skip);
    }
    msghdr message{};
    message.msg_iov = pieces;
    message.msg_iovlen = static_cast<size_t>(count);
    const ssize_t n = ::sendmsg(_fd, &message, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        _writeNotifier->setEnabled(true);
        return;
      }
      // Reported from the loop: the writer may be in the middle of something.
      const QString reason = errno == EPIPE ? QStringLiteral("connection closed") : errnoText(errno);
      _writeNotifier->setEnabled(false);
      dropOutput();
      failLater(reason, false);
      return;
    }
    _outBytes -= n;
    qsizetype written = n;
    while (written > 0) {
      const qsizetype left = _out.front().size() - _outOffset;
      if (written < left) {
        _outOffset += written;
        break;
      }
      written -= left;
      _out.pop_front();
      _outOffset = 0;
    }
  }
  _writeNotifier->setEnabled(false);
}

void FrameSocket::fail(const QString& reason, bool broken) {
  if (_fd < 0) {
    return;
  }
  close();
  if (_onClose) {
    CloseHandler onClose = std::move(_onClose);
    _onFrame = nullptr;
    onClose(reason, broken);
  }
}

void FrameSocket::failLater(const QString& reason, bool broken) {
  QTimer::singleShot(0, this, [this, reason, broken] {
    // A peer that went away may have written its last frames before it did
    // (an answer, say); they are still to be had and still count.
    if (!broken) {
      QPointer<FrameSocket> self(this);
      drain();
      if (!self) {
        return;
      }
    }
    fail(reason, broken);
  });
}

}  // namespace qorvi::wc
