#include "window_channel/frame.h"

#include <QtEndian>
#include <cstring>

namespace qorvi::wc {

std::optional<QByteArray> encodeFrame(const Json& value, qsizetype maxPayload) {
  const std::string text = json::dump(value);
  if (static_cast<qsizetype>(text.size()) > maxPayload) {
    return std::nullopt;
  }
  QByteArray frame(kFrameHeaderSize + static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  qToBigEndian(static_cast<quint32>(text.size()), frame.data());
  std::memcpy(frame.data() + kFrameHeaderSize, text.data(), text.size());
  return frame;
}

FrameReader::FrameReader(qsizetype maxPayload) : _maxPayload(maxPayload) {}

void FrameReader::append(QByteArrayView bytes) {
  if (hasError() || bytes.isEmpty()) {
    return;
  }
  // Drop consumed bytes once they dominate, so the buffer does not creep.
  if (_offset > 0 && _offset >= _buffer.size() / 2) {
    _buffer.remove(0, _offset);
    _offset = 0;
  }
  _buffer.append(bytes.data(), bytes.size());
}

std::optional<Json> FrameReader::next() {
  if (hasError() || buffered() < kFrameHeaderSize) {
    return std::nullopt;
  }
  const quint32 length = qFromBigEndian<quint32>(_buffer.constData() + _offset);
  if (static_cast<quint64>(length) > static_cast<quint64>(_maxPayload)) {
    _error = QStringLiteral("frame of %1 bytes exceeds the limit of %2").arg(length).arg(_maxPayload);
    return std::nullopt;
  }
  if (length == 0) {
    _error = QStringLiteral("empty frame");
    return std::nullopt;
  }
  if (buffered() < kFrameHeaderSize + static_cast<qsizetype>(length)) {
    return std::nullopt;
  }
  const QByteArrayView payload(_buffer.constData() + _offset + kFrameHeaderSize, static_cast<qsizetype>(length));
  std::optional<Json> value = json::parse(payload);
  if (!value) {
    _error = QStringLiteral("frame is not valid JSON");
    return std::nullopt;
  }
  _offset += kFrameHeaderSize + static_cast<qsizetype>(length);
  if (_offset == _buffer.size()) {
    _buffer.resize(0);
    _offset = 0;
  }
  return value;
}

}  // namespace qorvi::wc
