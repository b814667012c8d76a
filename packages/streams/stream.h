// The listenable face of a stream, its shared core, and the small operators
// (map, where, distinct). Delivery is synchronous from the core's point of view:
// queued sources post first and then deliver through the same core.
#pragma once

#include "error_guard/error_guard.h"
#include "streams/subscription.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace qorvi::streams {

template <class T>
class Stream;

namespace detail {

template <class F, class... A>
void invokeGuarded(const F& fn, A&&... args) noexcept {
  // One faulty listener must not starve the others; the guard hears of it.
  try {
    fn(std::forward<A>(args)...);
  } catch (...) {
    qorvi::reportUncaught(std::current_exception());
  }
}

template <class T>
class StreamCore;

template <class T>
class ListenerNode final : public SubscriptionNode {
public:
  std::function<void(const T&)> onData;
  std::function<void()> onDone;
  std::weak_ptr<StreamCore<T>> core;
  std::uint64_t ordinal = 0;  // order of subscription on its core
  bool live = true;

  void cancel() noexcept override;
  [[nodiscard]] bool active() const noexcept override { return live; }
  void release() noexcept {
    onData = nullptr;
    onDone = nullptr;
  }
};

// Listener list with delivery rounds. Rules: a round reaches the listeners present
// when it began, in subscription order; one cancelled during a round is skipped;
// removal is deferred until no round of this core runs, so a callback is never
// destroyed while it executes.
template <class T>
class StreamCore : public std::enable_shared_from_this<StreamCore<T>> {
public:
  using Node = ListenerNode<T>;

  StreamCore() = default;
  StreamCore(const StreamCore&) = delete;
  StreamCore& operator=(const StreamCore&) = delete;
  virtual ~StreamCore() {
    for (auto& n : _listeners) {
      n->live = false;
      n->release();
    }
  }

  Subscription listen(std::function<void(const T&)> onData, std::function<void()> onDone) {
    if (_closed) {
      if (onDone) {
        invokeGuarded(onDone);
      }
      return {};
    }
    auto self = this->shared_from_this();
    auto node = std::make_shared<Node>();
    node->onData = std::move(onData);
    node->onDone = std::move(onDone);
    node->core = self;
    node->ordinal = _nextOrdinal++;
    _listeners.push_back(node);
    ++_activeCount;
    try {
      if (_activeCount == 1) {
        onFirstListener();
      }
      if (node->live) {
        Round round(*this);
        onListenerAdded(*node);
      }
    } catch (...) {
      node->cancel();  // no handle will ever own it
      throw;
    }
    return Subscription(std::move(node));
  }

  // `before`: only listeners that subscribed before that watermark (queued
  // sources deliver to those listening when the value was added).
  void emit(const T& value, std::uint64_t before = UINT64_MAX) {
    if (_closed) {
      return;
    }
    auto self = this->shared_from_this();
    Round round(*this);
    const std::size_t n = _listeners.size();
    for (std::size_t i = 0; i < n; ++i) {
      Node* node = _listeners[i].get();
      if (node->ordinal >= before) {
        break;
      }
      if (node->live && node->onData) {
        invokeGuarded(node->onData, value);
      }
    }
  }

  void emitDone() {
    if (_closed) {
      return;
    }
    _closed = true;
    auto self = this->shared_from_this();
    Round round(*this);
    const std::size_t n = _listeners.size();
    for (std::size_t i = 0; i < n; ++i) {
      Node* node = _listeners[i].get();
      if (!node->live) {
        continue;
      }
      node->live = false;
      --_activeCount;
      if (node->onDone) {
        invokeGuarded(node->onDone);
      }
    }
    _dirty = true;
    onClosed();
  }

  // Closes without calling anyone: the owner is going away.
  void dispose() noexcept {
    if (_closed) {
      return;
    }
    _closed = true;
    for (auto& n : _listeners) {
      n->live = false;
    }
    _activeCount = 0;
    _dirty = true;
    compactIfIdle();
    onClosed();
  }

  [[nodiscard]] bool closed() const noexcept { return _closed; }
  [[nodiscard]] bool hasListener() const noexcept { return _activeCount > 0; }
  [[nodiscard]] std::size_t listenerCount() const noexcept { return _activeCount; }
  // Every listener subscribed so far has an ordinal below this.
  [[nodiscard]] std::uint64_t watermark() const noexcept { return _nextOrdinal; }

  void detach(Node* node) noexcept {
    if (_activeCount > 0) {
      --_activeCount;
    }
    _dirty = true;
    compactIfIdle();
    (void)node;
    if (_activeCount == 0 && !_closed) {
      onLastListenerGone();
    }
  }

  // Callbacks for the first listener arriving and the last one leaving (a
  // source that starts and stops work with demand). Subclasses may override
  // the virtual hooks instead.
  void setDemandHooks(std::function<void()> onListen, std::function<void()> onCancel) {
    _onListen = std::move(onListen);
    _onCancel = std::move(onCancel);
  }

protected:
  virtual void onFirstListener() {
    if (_onListen) {
      _onListen();
    }
  }
  virtual void onLastListenerGone() noexcept {
    if (_onCancel) {
      invokeGuarded(_onCancel);
    }
  }
  virtual void onListenerAdded(Node& /*node*/) {}
  virtual void onClosed() noexcept {}

  // Delivers to one listener only (replay on subscribe).
  void deliverTo(Node& node, const T& value) {
    if (node.live && node.onData) {
      invokeGuarded(node.onData, value);
    }
  }

private:
  struct Round {
    explicit Round(StreamCore& c) : core(c) { ++core._depth; }
    ~Round() {
      if (--core._depth == 0) {
        core.compactIfIdle();
      }
    }
    StreamCore& core;
  };

  void compactIfIdle() noexcept {
    if (_depth > 0 || !_dirty) {
      return;
    }
    _dirty = false;
    std::vector<std::shared_ptr<Node>> dead;
    std::erase_if(_listeners, [&dead](std::shared_ptr<Node>& n) {
      if (n->live) {
        return false;
      }
      dead.push_back(std::move(n));
      return true;
    });
    // Released after the list is consistent again: dropping captures may run
    // destructors that listen to or cancel on this very core.
    for (auto& n : dead) {
      n->release();
    }
  }

  std::vector<std::shared_ptr<Node>> _listeners;
  std::function<void()> _onListen;
  std::function<void()> _onCancel;
  std::size_t _activeCount = 0;
  std::uint64_t _nextOrdinal = 0;
  int _depth = 0;
  bool _dirty = false;
  bool _closed = false;
};

template <class T>
void ListenerNode<T>::cancel() noexcept {
  if (!live) {
    return;
  }
  live = false;
  if (auto c = core.lock()) {
    c->detach(this);
  } else {
    release();
  }
}

// A stream derived from another: subscribes upstream while it has listeners.
template <class In, class Out>
class DerivedCore final : public StreamCore<Out> {
public:
  using Step = std::function<void(const In&, DerivedCore&)>;

  DerivedCore(std::shared_ptr<StreamCore<In>> upstream, Step step)
      : _upstream(std::move(upstream)), _step(std::move(step)) {}

  // Per-subscription state of an operator (distinct's last value).
  std::optional<Out> last;

protected:
  void onFirstListener() override {
    last.reset();
    // The upstream listener keeps this core alive while it is subscribed; the
    // cycle ends when the last downstream listener leaves or upstream is done.
    auto self = std::static_pointer_cast<DerivedCore>(this->shared_from_this());
    _sub = _upstream->listen([self](const In& v) { self->_step(v, *self); },
                             [self] { self->emitDone(); });
  }
  void onLastListenerGone() noexcept override { _sub.cancel(); }
  void onClosed() noexcept override { _sub.cancel(); }

private:
  std::shared_ptr<StreamCore<In>> _upstream;
  Step _step;
  Subscription _sub;
};

}  // namespace detail

template <class T>
class Stream {
public:
  using value_type = T;
  using DataFn = std::function<void(const T&)>;
  using DoneFn = std::function<void()>;

  // An empty stream never delivers; listening to it gives an inactive subscription.
  Stream() = default;
  explicit Stream(std::shared_ptr<detail::StreamCore<T>> core) : _core(std::move(core)) {}

  [[nodiscard]] Subscription listen(DataFn onData, DoneFn onDone = {}) const {
    if (!_core) {
      return {};
    }
    return _core->listen(std::move(onData), std::move(onDone));
  }

  template <class F>
  [[nodiscard]] auto map(F fn) const -> Stream<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    return derive<U>([fn = std::move(fn)](const T& v, detail::DerivedCore<T, U>& out) mutable {
      out.emit(fn(v));
    });
  }

  template <class P>
  [[nodiscard]] Stream<T> where(P pred) const {
    return derive<T>([pred = std::move(pred)](const T& v, detail::DerivedCore<T, T>& out) mutable {
      if (pred(v)) {
        out.emit(v);
      }
    });
  }

  // Drops a value equal to the one delivered just before it.
  [[nodiscard]] Stream<T> distinct() const
    requires std::equality_comparable<T>
  {
    return derive<T>([](const T& v, detail::DerivedCore<T, T>& out) {
      if (out.last && *out.last == v) {
        return;
      }
      out.last = v;
      out.emit(v);
    });
  }

  [[nodiscard]] bool isEmpty() const noexcept { return !_core; }

protected:
  std::shared_ptr<detail::StreamCore<T>> _core;

private:
  template <class U, class Step>
  Stream<U> derive(Step step) const {
    if (!_core) {
      return {};
    }
    return Stream<U>(std::make_shared<detail::DerivedCore<T, U>>(
        _core, typename detail::DerivedCore<T, U>::Step(std::move(step))));
  }
};

}  // namespace qorvi::streams
