// A broadcast stream controller. Queued delivery (the default) posts each event
// to the owning thread's loop and delivers it there, in order, to the listeners
// that were subscribed when it was added and still are; so add() from inside a
// listener never re-enters other listeners. Sync delivery behaves like a
// PublishSubject.
#pragma once

#include "streams/stream.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <deque>

namespace qorvi::streams {

enum class Delivery { Queued, Sync };

namespace detail {

template <class T>
class QueuedCore final : public StreamCore<T> {
public:
  QueuedCore() : _context(std::make_unique<QObject>()) {}

  // Delivered later to the listeners present now and still there then.
  void post(const T& value) {
    if (this->closed() || _closeRequested || !this->hasListener()) {
      return;
    }
    _pending.push_back(Pending{value, this->watermark()});
    schedule();
  }
  void requestClose() {
    if (this->closed() || _closeRequested) {
      return;
    }
    _closeRequested = true;
    schedule();
  }
  [[nodiscard]] bool closeRequested() const noexcept { return _closeRequested || this->closed(); }
  [[nodiscard]] QThread* ownerThread() const noexcept { return _context->thread(); }

protected:
  void onClosed() noexcept override { _pending.clear(); }

private:
  void schedule() {
    if (_scheduled) {
      return;
    }
    _scheduled = true;
    std::weak_ptr<StreamCore<T>> weak = this->shared_from_this();
    QMetaObject::invokeMethod(
        _context.get(),
        [weak] {
          if (auto self = weak.lock()) {
            static_cast<QueuedCore&>(*self).drain();
          }
        },
        Qt::QueuedConnection);
  }

  void drain() {
    _scheduled = false;
    // Only what was pending when this turn began; later adds get their own turn.
    std::size_t n = _pending.size();
    while (n-- > 0 && !_pending.empty()) {
      Pending next = std::move(_pending.front());
      _pending.pop_front();
      this->emit(next.value, next.before);
    }
    if (!_pending.empty()) {
      schedule();
    } else if (_closeRequested) {
      this->emitDone();
    }
  }

  std::unique_ptr<QObject> _context;
  struct Pending {
    T value;
    std::uint64_t before;
  };
  std::deque<Pending> _pending;
  bool _scheduled = false;
  bool _closeRequested = false;
};

}  // namespace detail

template <class T>
class BroadcastStream final : public Stream<T> {
public:
  explicit BroadcastStream(Delivery delivery = Delivery::Queued)
      : Stream<T>(delivery == Delivery::Queued ? std::shared_ptr<detail::StreamCore<T>>(std::make_shared<detail::QueuedCore<T>>())
                                               : std::make_shared<detail::StreamCore<T>>()),
        _delivery(delivery) {}
  BroadcastStream(const BroadcastStream&) = delete;
  BroadcastStream& operator=(const BroadcastStream&) = delete;
  ~BroadcastStream() { this->_core->dispose(); }

  void add(const T& value) {
    if (_delivery == Delivery::Queued) {
      queued().post(value);
    } else {
      this->_core->emit(value);
    }
  }
  // Queued: listeners get onDone after the events added before it.
  void close() {
    if (_delivery == Delivery::Queued) {
      queued().requestClose();
    } else {
      this->_core->emitDone();
    }
  }
  [[nodiscard]] bool isClosed() const noexcept {
    return _delivery == Delivery::Queued ? queued().closeRequested() : this->_core->closed();
  }
  [[nodiscard]] bool hasListener() const noexcept { return this->_core->hasListener(); }
  // onListen runs when the first listener arrives, onCancel when the last one
  // leaves (not on close); both again for every later first/last.
  void setDemandHooks(std::function<void()> onListen, std::function<void()> onCancel) {
    this->_core->setDemandHooks(std::move(onListen), std::move(onCancel));
  }
  [[nodiscard]] Delivery delivery() const noexcept { return _delivery; }
  // The listen-only face, to hand out without the right to add.
  [[nodiscard]] Stream<T> stream() const { return Stream<T>(this->_core); }

private:
  detail::QueuedCore<T>& queued() const { return static_cast<detail::QueuedCore<T>&>(*this->_core); }

  Delivery _delivery;
};

}  // namespace qorvi::streams
