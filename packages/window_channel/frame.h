// Frames of the window channel: a 4-byte big-endian payload length followed by
// that many bytes of compact UTF-8 JSON. Payloads are capped so a broken or
// hostile peer cannot make the other side buffer without bound.
#pragma once

#include "json/json.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace qorvi::wc {

inline constexpr qsizetype kFrameHeaderSize = 4;
inline constexpr qsizetype kMaxFramePayload = 16 * 1024 * 1024;

// The whole frame (header and payload); nullopt when the payload would exceed
// `maxPayload`. NaN and infinities are written as null.
[[nodiscard]] std::optional<QByteArray> encodeFrame(const Json& value, qsizetype maxPayload = kMaxFramePayload);

// Reassembles frames from a byte stream that arrives in arbitrary pieces.
// A length over the cap, an empty payload or a payload that is not one JSON
// value breaks the stream for good: nothing after it can be trusted.
class FrameReader final {
public:
  explicit FrameReader(qsizetype maxPayload = kMaxFramePayload);

  void append(QByteArrayView bytes);
  // The next complete frame, or nullopt when more bytes are needed or the
  // stream is broken (see hasError()).
  [[nodiscard]] std::optional<Json> next();

  [[nodiscard]] bool hasError() const { return !_error.isEmpty(); }
  [[nodiscard]] const QString& error() const { return _error; }
  // Bytes received but not yet returned as frames.
  [[nodiscard]] qsizetype buffered() const { return _buffer.size() - _offset; }

private:
  qsizetype _maxPayload;
  QByteArray _buffer;
  qsizetype _offset = 0;
  QString _error;
};

}  // namespace qorvi::wc
