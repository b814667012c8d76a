#include "window_channel/responder.h"

namespace qorvi::wc {

struct Responder::State {
  Send send;
  bool answered = false;

  ~State() {
    if (!answered && send) {
      send(CallResult::failure(CallError::HandlerError, QStringLiteral("the call was dropped unanswered")));
    }
  }
};

Responder::Responder(Send send) : _state(std::make_shared<State>()) { _state->send = std::move(send); }

void Responder::reply(Json value) const { answer(CallResult::success(std::move(value))); }

void Responder::fail(const QString& message) const { answer(CallResult::failure(CallError::HandlerError, message)); }

void Responder::answer(CallResult result) const {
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

}  // namespace qorvi::wc
