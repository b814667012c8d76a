// Turns a callback-style call into an awaitable. The callback may run before
// the coroutine suspends (the call failed at once); it then does not suspend.
#pragma once

#include "window_channel/responder.h"

#include <coroutine>
#include <memory>

namespace qorvi::wc::detail {

template <typename Start>
class CallAwaiter final {
public:
  explicit CallAwaiter(Start start) : _start(std::move(start)), _state(std::make_shared<State>()) {}

  bool await_ready() const noexcept { return false; }

  bool await_suspend(std::coroutine_handle<> handle) {
    _state->handle = handle;
    _state->suspending = true;
    _start([state = _state](CallResult result) {
      state->result = std::move(result);
      state->done = true;
      if (!state->suspending) {
        state->handle.resume();
      }
    });
    _state->suspending = false;
    return !_state->done;
  }

  CallResult await_resume() { return std::move(_state->result); }

private:
  struct State {
    std::coroutine_handle<> handle;
    CallResult result;
    bool done = false;
    bool suspending = false;
  };

  Start _start;
  std::shared_ptr<State> _state;
};

}  // namespace qorvi::wc::detail
