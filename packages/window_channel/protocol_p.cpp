#include "window_channel/protocol_p.h"

namespace qorvi::wc::proto {

FrameHeader header(FrameKind kind, qint64 seq, qint64 sender, qint64 target) {
  FrameHeader h;
  h.kind = kind;
  h.seq = seq;
  h.sender = sender;
  h.target = target;
  return h;
}

FrameHeader replyHeader(qint64 seq, const PayloadResult& result) {
  FrameHeader h = header(FrameKind::Reply, seq);
  h.code = static_cast<quint8>(result.error);
  return h;
}

QByteArray replyBody(const PayloadResult& result) {
  return result.ok() ? result.value.bytes() : result.message.toUtf8();
}

PayloadResult resultFromReply(const Frame& frame) {
  if (frame.header.code == static_cast<quint8>(CallError::None)) {
    return PayloadResult::success(Payload(frame.payload));
  }
  return PayloadResult::failure(callErrorFromCode(frame.header.code), QString::fromUtf8(frame.payload));
}

}  // namespace qorvi::wc::proto
