// The receiving side of one call. Copies share one answer: the first answer
// counts, later ones are ignored, and when the last copy goes unanswered the
// caller gets a HandlerError, so no caller ever waits for a lost call.
#pragma once

#include "window_channel/call_result.h"

#include <functional>
#include <memory>

namespace qorvi::wc {

class Responder final {
public:
  using Send = std::function<void(PayloadResult)>;

  explicit Responder(Send send);

  // Encodes `value` (the answer's one encode).
  void reply(const Json& value) const;
  // An answer encoded already; passed on as it is.
  void replyPayload(Payload value) const;
  // Answers with a HandlerError carrying `message`.
  void fail(const QString& message) const;
  void answer(const CallResult& result) const;
  void answer(PayloadResult result) const;
  [[nodiscard]] bool answered() const;

private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace qorvi::wc

namespace qorvi::wc {

// The handlers both ends of the channel take. The Json forms decode what
// arrives (once) and encode what they send (once); the Payload forms pass the
// bytes on for somebody further along to decode.
using ReplyHandler = std::function<void(CallResult result)>;
using CallHandler = std::function<void(qint64 from, const Json& payload, Responder responder)>;
using EventHandler = std::function<void(qint64 from, const Json& event)>;
using PayloadReplyHandler = std::function<void(PayloadResult result)>;
using PayloadCallHandler = std::function<void(qint64 from, Payload payload, Responder responder)>;
using PayloadEventHandler = std::function<void(qint64 from, Payload event)>;

namespace detail {
// The Json forms over the Payload forms. A call whose payload does not decode
// is answered BadPayload; such an event is dropped and logged.
[[nodiscard]] PayloadCallHandler decodingCallHandler(CallHandler handler);
[[nodiscard]] PayloadEventHandler decodingEventHandler(EventHandler handler);
[[nodiscard]] PayloadReplyHandler decodingReplyHandler(ReplyHandler handler);
}  // namespace detail

}  // namespace qorvi::wc
