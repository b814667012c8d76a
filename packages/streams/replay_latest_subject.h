// A subject that remembers its latest value: a new listener gets it at once.
// With distinct on, a value equal to the latest is neither stored nor delivered.
#pragma once

#include "streams/stream.h"


namespace qorvi::streams {

namespace detail {

template <class T>
class ReplayCore final : public StreamCore<T> {
public:
  std::optional<T> latest;
  bool distinct = false;

protected:
  void onListenerAdded(typename StreamCore<T>::Node& node) override {
    if (latest) {
      // Copied: the listener may add() a new value while handling this one.
      const T value = *latest;
      this->deliverTo(node, value);
    }
  }
};

}  // namespace detail

template <class T>
class ReplayLatestSubject : public Stream<T> {
public:
  ReplayLatestSubject() : Stream<T>(std::make_shared<detail::ReplayCore<T>>()) {}
  explicit ReplayLatestSubject(T initial) : ReplayLatestSubject() { core().latest = std::move(initial); }
  ReplayLatestSubject(const ReplayLatestSubject&) = delete;
  ReplayLatestSubject& operator=(const ReplayLatestSubject&) = delete;
  ReplayLatestSubject(ReplayLatestSubject&&) noexcept = default;
  ReplayLatestSubject& operator=(ReplayLatestSubject&&) noexcept = delete;
  ~ReplayLatestSubject() {
    if (this->_core) {
      this->_core->dispose();
    }
  }

  // Distinct-until-changed on add(); needs operator==.
  void setDistinct(bool on)
    requires std::equality_comparable<T>
  {
    core().distinct = on;
  }

  void add(const T& value) {
    auto& c = core();
    if (c.closed()) {
      return;
    }
    if constexpr (std::equality_comparable<T>) {
      if (c.distinct && c.latest && *c.latest == value) {
        return;
      }
    }
    c.latest = value;
    c.emit(value);
  }
  void close() { this->_core->emitDone(); }

  [[nodiscard]] bool hasValue() const noexcept { return core().latest.has_value(); }
  // Throws std::bad_optional_access when there is no value yet.
  [[nodiscard]] const T& value() const { return core().latest.value(); }
  [[nodiscard]] std::optional<T> valueOrNull() const { return core().latest; }
  [[nodiscard]] bool isClosed() const noexcept { return this->_core->closed(); }
  [[nodiscard]] bool hasListener() const noexcept { return this->_core->hasListener(); }
  [[nodiscard]] Stream<T> stream() const { return Stream<T>(this->_core); }

private:
  detail::ReplayCore<T>& core() const { return static_cast<detail::ReplayCore<T>&>(*this->_core); }
};

}  // namespace qorvi::streams
