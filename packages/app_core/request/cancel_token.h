// Cancels HTTP calls. Copies share one state; cancelling any copy cancels all
// calls that hold it. A default-made token is empty and never cancels.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace qorvi::app_core::request {

class CancelToken final {
public:
  CancelToken() = default;
  [[nodiscard]] static CancelToken create();

  [[nodiscard]] bool isValid() const noexcept { return static_cast<bool>(_state); }
  [[nodiscard]] bool isCancelled() const noexcept;
  [[nodiscard]] QString reason() const;
  // Idempotent: the first reason stays.
  void cancel(const QString& reason = {});

  // Called once on cancellation (at once when already cancelled). The returned
  // id removes it; callers remove theirs when their call ends.
  int onCancel(std::function<void()> callback) const;
  void removeCallback(int id) const;

  friend bool operator==(const CancelToken& a, const CancelToken& b) noexcept { return a._state == b._state; }

private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace qorvi::app_core::request
