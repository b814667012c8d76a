// Frames of the window channel: a fixed header the hub reads and stamps, then
// the payload, bytes that only the frame's two ends look at.
//
//   offset  size  field
//        0     4  payload length; at most 16 MiB
//        4     1  protocol version (kFrameVersion)
//        5     1  kind (FrameKind)
//        6     1  code: a reply's CallError, a visibility report's 1 or 0; else 0
//        7     1  zero
//        8     4  timeout in ms of a call a child makes (0: as long as the target lives)
//       12     8  sequence number of a call and of its reply
//       20     8  sender: written by the hub, whatever a child puts there
//       28     8  target
//
// Integers are big-endian; ids and sequence numbers are signed 64-bit.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <deque>
#include <optional>

namespace qorvi::wc {

inline constexpr qsizetype kFrameHeaderSize = 36;
inline constexpr qsizetype kMaxFramePayload = 16 * 1024 * 1024;
inline constexpr quint8 kFrameVersion = 1;

enum class FrameKind : quint8 {
  Hello = 1,  // hub -> child, first: target = the child's id, payload = its description
  Windows,    // hub -> child: payload = the live sub-window ids
  Call,       // seq, sender, target, timeout, payload = the call
  Reply,      // seq, code; payload = the answer, or the failure's message as UTF-8
  Event,      // sender, target, payload = the event
  Broadcast,  // child -> hub: payload = the event, for every other window
  Control,    // hub -> child: payload = a window operation
  Gone,       // hub -> child: target = the window gone, payload = why, as UTF-8
  Ready,      // child -> hub: the window applied its description
  Visible,    // child -> hub: code = whether the window is visible
};

struct FrameHeader {
  FrameKind kind = FrameKind::Event;
  quint8 code = 0;
  quint32 timeoutMs = 0;
  qint64 seq = 0;
  qint64 sender = 0;
  qint64 target = 0;

  friend bool operator==(const FrameHeader&, const FrameHeader&) = default;
};

struct Frame {
  FrameHeader header;
  QByteArray payload;
};

// The header of a frame whose payload is `payloadSize` bytes (checked by the caller).
[[nodiscard]] QByteArray encodeHeader(const FrameHeader& header, qsizetype payloadSize);
// Header and payload in one buffer; nullopt when the payload exceeds `maxPayload`.
[[nodiscard]] std::optional<QByteArray> encodeFrame(const FrameHeader& header, QByteArrayView payload = {},
                                                    qsizetype maxPayload = kMaxFramePayload);

// Reassembles frames from a byte stream that arrives in arbitrary pieces.
// A header with a length over the cap, another version, kind 0 or a non-zero
// spare byte breaks the stream for good: nothing after it can be trusted.
// Frames completed before the break are still handed out.
class FrameReader final {
public:
  explicit FrameReader(qsizetype maxPayload = kMaxFramePayload);

  void append(QByteArrayView bytes);
  // The next complete frame, or nullopt when more bytes are needed or the
  // stream is broken (see hasError()).
  [[nodiscard]] std::optional<Frame> next();

  [[nodiscard]] bool hasError() const { return !_error.isEmpty(); }
  [[nodiscard]] const QString& error() const { return _error; }
  // Bytes received but not yet returned as frames.
  [[nodiscard]] qsizetype buffered() const { return _buffered; }

private:
  void takeHeader();

  qsizetype _maxPayload;
  QByteArray _head;
  // The frame being filled, its payload allocated at full length up front
  // (the length was checked against the cap first).
  std::optional<Frame> _filling;
  qsizetype _filled = 0;
  std::deque<Frame> _ready;
  qsizetype _buffered = 0;
  QString _error;
};

}  // namespace qorvi::wc
