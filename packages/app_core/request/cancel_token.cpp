#include "app_core/request/cancel_token.h"

#include <map>

namespace qorvi::app_core::request {

struct CancelToken::State {
  bool cancelled = false;
  QString reason;
  int nextId = 1;
  std::map<int, std::function<void()>> callbacks;
};

CancelToken CancelToken::create() {
  CancelToken token;
  token._state = std::make_shared<State>();
  return token;
}

bool CancelToken::isCancelled() const noexcept { return _state && _state->cancelled; }

QString CancelToken::reason() const { return _state ? _state->reason : QString(); }

void CancelToken::cancel(const QString& reason) {
  if (!_state || _state->cancelled) {
    return;
  }
  _state->cancelled = true;
  _state->reason = reason;
  // Callbacks may remove others or cancel again; run from a moved-out copy.
  auto callbacks = std::move(_state->callbacks);
  _state->callbacks.clear();
  for (auto& [id, callback] : callbacks) {
    if (callback) {
      callback();
    }
  }
}

int CancelToken::onCancel(std::function<void()> callback) const {
  if (!_state) {
    return 0;
  }
  if (_state->cancelled) {
    callback();
    return 0;
  }
  const int id = _state->nextId++;
  _state->callbacks.emplace(id, std::move(callback));
  return id;
}

void CancelToken::removeCallback(int id) const {
  if (_state) {
    _state->callbacks.erase(id);
  }
}

}  // namespace qorvi::app_core::request
