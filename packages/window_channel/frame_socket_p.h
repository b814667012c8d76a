// One end of a window channel: a connected stream socket descriptor carrying
// frames, driven by socket notifiers on the owning thread's event loop.
// Frames are cut out of the stream as it arrives; writes are queued and
// drained as the socket accepts them, so a large frame never blocks the loop.
// A payload is queued as it is, shared rather than copied, and written with
// its header in one system call.
#pragma once

#include "window_channel/frame.h"

#include <QObject>
#include <deque>
#include <functional>

class QSocketNotifier;

namespace qorvi::wc {

class FrameSocket final : public QObject {
  Q_OBJECT

public:
  using FrameHandler = std::function<void(Frame frame)>;
  // `broken`: the peer broke the protocol or stopped reading, as opposed to
  // the connection simply ending; `reason` says which.
  using CloseHandler = std::function<void(const QString& reason, bool broken)>;

  // Takes ownership of `fd` and makes it non-blocking.
  explicit FrameSocket(int fd, QObject* parent = nullptr);
  ~FrameSocket() override;

  void setHandlers(FrameHandler onFrame, CloseHandler onClose);
  // Output queued beyond this many bytes means the peer stopped reading; the
  // connection is then given up as broken. 0: no limit.
  void setMaxQueuedBytes(qsizetype bytes) { _maxQueuedBytes = bytes; }

  // Queues a frame; false when the payload exceeds the frame limit or the
  // socket is closed.
  bool send(const FrameHeader& header, const QByteArray& payload = {});

  // Sees every payload any socket of this process queues (tests that check
  // what crosses the channel); empty: none.
  using SendTap = std::function<void(const QByteArray& payload)>;
  static void setSendTap(SendTap tap);

  [[nodiscard]] bool isOpen() const { return _fd >= 0; }
  [[nodiscard]] qsizetype bytesToWrite() const { return _outBytes; }

  // Closes the descriptor silently: no handler runs, queued output is dropped.
  void close();
  // Reads and dispatches whatever the peer has already sent, without waiting.
  void drain();
  // Blocks up to `timeoutMs` for one frame (start-up only); frames read along
  // with it are dispatched from the event loop afterwards.
  [[nodiscard]] std::optional<Frame> waitForFrame(int timeoutMs);
  // Blocks up to `timeoutMs` writing queued output (before a process exits).
  bool flush(int timeoutMs);

private:
  void onReadable();
  void onWritable();
  // false when the connection ended or broke.
  bool readAvailable(qsizetype budget);
  void dispatchFrames();
  void writeSome();
  void dropOutput();
  void fail(const QString& reason, bool broken);
  void failLater(const QString& reason, bool broken);
  void scheduleDispatch();
  QByteArray& readBuffer();

  int _fd = -1;
  QSocketNotifier* _readNotifier = nullptr;
  QSocketNotifier* _writeNotifier = nullptr;
  FrameReader _reader;
  QByteArray _chunk;
  // Pieces of frames (headers and payloads) in the order they go out.
  std::deque<QByteArray> _out;
  qsizetype _outOffset = 0;  // into _out.front()
  qsizetype _outBytes = 0;
  qsizetype _maxQueuedBytes = 0;
  bool _dispatchScheduled = false;
  FrameHandler _onFrame;
  CloseHandler _onClose;
};

}  // namespace qorvi::wc
