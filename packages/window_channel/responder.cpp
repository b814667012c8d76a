#include "window_channel/responder.h"

#include <QDebug>

namespace qorvi::wc {

struct Responder::State {
  Send send;
  bool answered = false;

  ~State() {
    if (!answered && send) {
      send(PayloadResult::failure(CallError::HandlerError, QStringLiteral("the call was dropped unanswered")));
    }
  }
};

Responder::Responder(Send send) : _state(std::make_shared<State>()) { _state->send = std::move(send); }

void Responder::reply(const Json& value) const {
  if (!_state->answered) {
    answer(PayloadResult::success(Payload::encode(value)));
  }
}

void Responder::replyPayload(Payload value) const { answer(PayloadResult::success(std::move(value))); }

void Responder::fail(const QString& message) const {
  answer(PayloadResult::failure(CallError::HandlerError, message));
}

void Responder::answer(const CallResult& result) const {
  if (!_state->answered) {
    answer(PayloadResult::encode(result));
  }
}

void Responder::answer(PayloadResult result) const {
  if (_state->answered) {
    return;
  }
  _state->answered = true;
  // Moved out first: the send may drop the last reference to this responder.
  Send send = std::move(_state->send);
  if (send) {
    send(std::move(result));
  }
}

bool Responder::answered() const { return _state->answered; }

namespace detail {

PayloadCallHandler decodingCallHandler(CallHandler handler) {
  if (!handler) {
    return {};
  }
  return [handler = std::move(handler)](qint64 from, Payload payload, Responder responder) {
    QString why;
    std::optional<Json> value = payload.decode(&why);
    if (!value) {
      qWarning("window channel: refused a call from window %lld: %s", static_cast<long long>(from), qPrintable(why));
      responder.answer(
          PayloadResult::failure(CallError::BadPayload, QStringLiteral("the call is refused: %1").arg(why)));
      return;
    }
    handler(from, *value, std::move(responder));
  };
}

PayloadEventHandler decodingEventHandler(EventHandler handler) {
  if (!handler) {
    return {};
  }
  return [handler = std::move(handler)](qint64 from, Payload event) {
    QString why;
    std::optional<Json> value = event.decode(&why);
    if (!value) {
      qWarning("window channel: dropped an event from window %lld: %s", static_cast<long long>(from), qPrintable(why));
      return;
    }
    handler(from, *value);
  };
}

PayloadReplyHandler decodingReplyHandler(ReplyHandler handler) {
  return [handler = std::move(handler)](PayloadResult result) {
    if (handler) {
      handler(result.decode());
    }
  };
}

}  // namespace detail

}  // namespace qorvi::wc
