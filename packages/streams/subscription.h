// A handle on one registration (a stream listener, a bus handler, anything
// cancellable). Cancels on destruction, so whoever holds it owns the listener.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace qorvi::streams {

namespace detail {

// What a subscription points at; implemented by each kind of listener.
class SubscriptionNode {
public:
  virtual ~SubscriptionNode() = default;
  virtual void cancel() noexcept = 0;
  [[nodiscard]] virtual bool active() const noexcept = 0;
};

}  // namespace detail

class [[nodiscard]] Subscription final {
public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<detail::SubscriptionNode> node) : _node(std::move(node)) {}
  // Wraps any cancel action (a Qt connection, a registry entry); runs it at most once.
  [[nodiscard]] static Subscription fromCallback(std::function<void()> onCancel);

  Subscription(Subscription&& other) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      cancel();
      _node = std::move(other._node);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { cancel(); }

  // Safe at any time, also from inside the listener's own callback.
  void cancel() noexcept {
    if (auto node = std::move(_node)) {
      node->cancel();
    }
  }
  [[nodiscard]] bool active() const noexcept { return _node && _node->active(); }

private:
  std::shared_ptr<detail::SubscriptionNode> _node;
};

// Holds many subscriptions for one owner (a widget, a service) and cancels them together.
class SubscriptionBag final {
public:
  SubscriptionBag() = default;
  SubscriptionBag(SubscriptionBag&&) noexcept = default;
  SubscriptionBag& operator=(SubscriptionBag&& other) noexcept {
    if (this != &other) {
      cancelAll();
      _subs = std::move(other._subs);
    }
    return *this;
  }
  ~SubscriptionBag() { cancelAll(); }

  void add(Subscription sub) { _subs.push_back(std::move(sub)); }
  SubscriptionBag& operator+=(Subscription sub) {
    add(std::move(sub));
    return *this;
  }
  void cancelAll() noexcept {
    // Moved out first: a cancel may run code that adds to this bag.
    auto subs = std::move(_subs);
    _subs.clear();
    for (auto& s : subs) {
      s.cancel();
    }
  }
  [[nodiscard]] bool empty() const noexcept { return _subs.empty(); }
  [[nodiscard]] std::size_t size() const noexcept { return _subs.size(); }

private:
  std::vector<Subscription> _subs;
};

}  // namespace qorvi::streams
