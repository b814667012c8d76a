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
  using Send = std::function<void(CallResult)>;

  explicit Responder(Send send);

  void reply(Json value) const;
  // Answers with a HandlerError carrying `message`.
  void fail(const QString& message) const;
  void answer(CallResult result) const;
  [[nodiscard]] bool answered() const;

private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace qorvi::wc

namespace qorvi::wc {

// The handlers both ends of the channel take.
using ReplyHandler = std::function<void(CallResult result)>;
using CallHandler = std::function<void(qint64 from, const Json& payload, Responder responder)>;
using EventHandler = std::function<void(qint64 from, const Json& event)>;

}  // namespace qorvi::wc
