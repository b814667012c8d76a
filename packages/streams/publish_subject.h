// A hot stream you push into: add() reaches the current listeners at once, in
// subscription order.
#pragma once

#include "streams/stream.h"

namespace qorvi::streams {

template <class T>
class PublishSubject : public Stream<T> {
public:
  PublishSubject() : Stream<T>(std::make_shared<detail::StreamCore<T>>()) {}
  PublishSubject(const PublishSubject&) = delete;
  PublishSubject& operator=(const PublishSubject&) = delete;
  PublishSubject(PublishSubject&&) noexcept = default;
  PublishSubject& operator=(PublishSubject&&) noexcept = delete;
  // Listeners are let go silently: the owner is being torn down.
  ~PublishSubject() {
    if (this->_core) {
      this->_core->dispose();
    }
  }

  void add(const T& value) { this->_core->emit(value); }
  // Listeners get onDone; later adds are ignored.
  void close() { this->_core->emitDone(); }
  [[nodiscard]] bool isClosed() const noexcept { return this->_core->closed(); }
  [[nodiscard]] bool hasListener() const noexcept { return this->_core->hasListener(); }
  // The listen-only face, to hand out without the right to add.
  [[nodiscard]] Stream<T> stream() const { return Stream<T>(this->_core); }
};

}  // namespace qorvi::streams
