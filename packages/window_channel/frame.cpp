#include "window_channel/frame.h"

#include "window_channel/payload.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace qorvi::wc {

// The payload decoder's value cap is stated in proportion to the frame cap.
static_assert(kMaxPayloadValues == static_cast<std::uint64_t>(kMaxFramePayload) / 16);

namespace {

constexpr qsizetype kEnvelopeRoom = 64;

void putHeader(const FrameHeader& header, qsizetype payloadSize, char* out) {
  qToBigEndian(static_cast<quint32>(payloadSize), out);
  out[4] = static_cast<char>(kFrameVersion);
  out[5] = static_cast<char>(header.kind);
  out[6] = static_cast<char>(header.code);
  out[7] = 0;
  qToBigEndian(header.timeoutMs, out + 8);
  qToBigEndian(header.seq, out + 12);
  qToBigEndian(header.sender, out + 20);
  qToBigEndian(header.target, out + 28);
}

}  // namespace

QByteArray encodeHeader(const FrameHeader& header, qsizetype payloadSize) {
  QByteArray bytes(kFrameHeaderSize, Qt::Uninitialized);
  putHeader(header, payloadSize, bytes.data());
  return bytes;
}

std::optional<QByteArray> encodeFrame(const FrameHeader& header, QByteArrayView payload, qsizetype maxPayload) {
  if (payload.size() > maxPayload) {
    return std::nullopt;
  }
  QByteArray frame(kFrameHeaderSize + payload.size(), Qt::Uninitialized);
  putHeader(header, payload.size(), frame.data());
  if (!payload.isEmpty()) {
    std::memcpy(frame.data() + kFrameHeaderSize, payload.data(), static_cast<size_t>(payload.size()));
  }
  return frame;
}

FrameReader::FrameReader(qsizetype maxPayload) : _maxPayload(maxPayload) { _head.reserve(kFrameHeaderSize); }

void FrameReader::append(QByteArrayView bytes) {
  while (!hasError() && !bytes.isEmpty()) {
    qsizetype used = 0;
    if (!_filling) {
      used = std::min(kFrameHeaderSize - _head.size(), bytes.size());
      _head.append(bytes.data(), used);
      if (_head.size() == kFrameHeaderSize) {
        takeHeader();
      }
    } else {
      QByteArray& payload = _filling->payload;
      used = std::min(payload.size() - _filled, bytes.size());
      std::memcpy(payload.data() + _filled, bytes.data(), static_cast<size_t>(used));
      _filled += used;
    }
    _buffered += used;
    bytes = bytes.sliced(used);
    if (_filling && _filled == _filling->payload.size()) {
      _ready.push_back(std::move(*_filling));
      _filling.reset();
      _filled = 0;
    }
  }
}

void FrameReader::takeHeader() {
  const char* h = _head.constData();
  const quint32 length = qFromBigEndian<quint32>(h);
  const auto version = static_cast<quint8>(h[4]);
  const auto kind = static_cast<quint8>(h[5]);
  if (static_cast<quint64>(length) > static_cast<quint64>(_maxPayload)) {
    _error = QStringLiteral("frame of %1 bytes exceeds the limit of %2").arg(length).arg(_maxPayload);
  } else if (version != kFrameVersion) {
    _error = QStringLiteral("frame of protocol version %1, not %2").arg(version).arg(kFrameVersion);
  } else if (kind == 0 || h[7] != 0) {
    _error = QStringLiteral("malformed frame header");
  }
  if (hasError()) {
    return;
  }
  Frame frame;
  // Kinds newer than this side knows are kept: the dispatcher skips them.
  frame.header.kind = static_cast<FrameKind>(kind);
  frame.header.code = static_cast<quint8>(h[6]);
  frame.header.timeoutMs = qFromBigEndian<quint32>(h + 8);
  frame.header.seq = qFromBigEndian<qint64>(h + 12);
  frame.header.sender = qFromBigEndian<qint64>(h + 20);
  frame.header.target = qFromBigEndian<qint64>(h + 28);
  // With a little room past the end: whoever passes the payload on may
  // append an envelope to it in place.
  frame.payload.reserve(static_cast<qsizetype>(length) + kEnvelopeRoom);
  frame.payload.resize(static_cast<qsizetype>(length));
  _head.resize(0);
  _filling = std::move(frame);
  _filled = 0;
}

std::optional<Frame> FrameReader::next() {
  if (_ready.empty()) {
    return std::nullopt;
  }
  Frame frame = std::move(_ready.front());
  _ready.pop_front();
  _buffered -= kFrameHeaderSize + frame.payload.size();
  return frame;
}

}  // namespace qorvi::wc
