// A running timer owned by its handle: dropping the handle stops it.
#pragma once

#include <memory>

namespace qorvi::clock {

namespace detail {

class TimerNode {
public:
  virtual ~TimerNode() = default;
  virtual void stop() noexcept = 0;
  [[nodiscard]] virtual bool active() const noexcept = 0;
};

}  // namespace detail

class [[nodiscard]] Timer final {
public:
  Timer() = default;
  explicit Timer(std::shared_ptr<detail::TimerNode> node) : _node(std::move(node)) {}
  Timer(Timer&&) noexcept = default;
  Timer& operator=(Timer&& other) noexcept {
    if (this != &other) {
      stop();
      _node = std::move(other._node);
    }
    return *this;
  }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { stop(); }

  // Safe from inside the timer's own callback.
  void stop() noexcept {
    if (auto node = std::move(_node)) {
      node->stop();
    }
  }
  // A single-shot timer stops being active once it has fired.
  [[nodiscard]] bool active() const noexcept { return _node && _node->active(); }

private:
  std::shared_ptr<detail::TimerNode> _node;
};

}  // namespace qorvi::clock
