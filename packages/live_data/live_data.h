// One observable value of a live view model. A LiveScope that reads it while
// building is rebuilt when it changes, without declaring that it depends on it.
//
// - Writing a value equal to the current one (==; for a type without ==,
//   never) changes nothing and notifies nobody; any other value is stored and
//   the listeners are called in the order they were added.
// - A listener that adds or removes listeners of the value it is being
//   notified by ends the notification with ConcurrentModificationError.
// - stream() delivers every accepted value on a later loop turn.
// - After dispose() (or close()) writes are ignored.
// - A value made while a live view model is being made (inside its owner's
//   WithLiveDataManager) registers with that manager, and the view model
//   takes ownership of it; a value made elsewhere has no owner and its reads
//   are never tracked.
// - Text form: "LiveData{<id>, <value>}", "null" for an absent value.
#pragma once

#include "live_data/disposable.h"
#include "streams/broadcast_stream.h"

#include <QDebug>
#include <QString>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qorvi::live_data {

class BaseLiveViewModel;
class LiveDataManager;

class ConcurrentModificationError final : public std::logic_error {
public:
  ConcurrentModificationError() : std::logic_error("listeners of a LiveData changed while it notified them") {}
};

namespace detail {

[[nodiscard]] QString realText(double value);
[[nodiscard]] QString typeText(const std::type_info& type);

template <class T>
[[nodiscard]] QString valueText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
  } else if constexpr (std::is_integral_v<T>) {
    return QString::number(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return realText(static_cast<double>(value));
  } else if constexpr (std::is_convertible_v<const T&, QString>) {
    return QString(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return QString::fromStdString(value);
  } else if constexpr (requires(QDebug d, const T& v) { d << v; }) {
    QString out;
    QDebug(&out).noquote().nospace() << value;
    return out;
  } else {
    return QStringLiteral("Instance of ") + typeText(typeid(T));
  }
}

}  // namespace detail

class LiveDataBase : public Disposable {
public:
  using Listener = std::function<void()>;
  using ListenerRef = std::shared_ptr<const Listener>;

  LiveDataBase(const LiveDataBase&) = delete;
  LiveDataBase& operator=(const LiveDataBase&) = delete;

  // A random version-4 UUID, without braces.
  [[nodiscard]] const QString& id() const { return _id; }

  // Appends `listener`; the returned callback removes it again (and is safe
  // to call after this value is gone).
  std::function<void()> addListener(ListenerRef listener);
  std::function<void()> addListener(Listener listener) {
    return addListener(std::make_shared<const Listener>(std::move(listener)));
  }
  void removeListener(const Listener* listener);
  [[nodiscard]] bool containsListener(const Listener* listener) const;
  [[nodiscard]] std::size_t listenerCount() const { return _listeners->size(); }

  void dispose() override;
  void close() { dispose(); }
  [[nodiscard]] bool isDisposed() const { return _disposed; }

  [[nodiscard]] BaseLiveViewModel* owner() const { return _owner; }
  // Makes `viewModel` the owner, which disposes this value with itself.
  void setOwner(BaseLiveViewModel* viewModel);

  [[nodiscard]] virtual QString toString() const = 0;

protected:
  LiveDataBase();
  ~LiveDataBase() override;

  // Tells the owner that a building scope read this value.
  void reportRead() const;
  void notifyListeners();
  virtual void closeStream() = 0;

private:
  friend class BaseLiveViewModel;
  friend class LiveDataManager;

  using Listeners = std::vector<ListenerRef>;
  std::shared_ptr<Listeners> _listeners = std::make_shared<Listeners>();
  QString _id;
  BaseLiveViewModel* _owner = nullptr;
  LiveDataManager* _manager = nullptr;
  bool _disposed = false;
};

template <class T>
class LiveData final : public LiveDataBase {
public:
  LiveData() = default;
  explicit LiveData(T initial) : _value(std::move(initial)) {}

  // The current value, absent until one is written. Reading it inside a
  // building LiveScope subscribes that scope.
  [[nodiscard]] const std::optional<T>& value() const {
    reportRead();
    return _value;
  }
  // The current value, or `fallback` when absent.
  [[nodiscard]] T valueOr(T fallback) const { return value().value_or(std::move(fallback)); }

  void setValue(std::optional<T> next) {
    if (isDisposed() || same(next)) return;
    _value = std::move(next);
    _stream.add(_value);
    notifyListeners();
  }
  LiveData& operator=(T next) {
    setValue(std::optional<T>(std::move(next)));
    return *this;
  }
  LiveData& operator=(std::nullopt_t) {
    setValue(std::nullopt);
    return *this;
  }

  [[nodiscard]] streams::Stream<std::optional<T>> stream() const { return _stream.stream(); }

  [[nodiscard]] QString toString() const override {
    return QStringLiteral("LiveData{") + id() + QStringLiteral(", ") +
           (_value ? detail::valueText(*_value) : QStringLiteral("null")) + QLatin1Char('}');
  }

private:
  void closeStream() override { _stream.close(); }
  [[nodiscard]] bool same(const std::optional<T>& next) const {
    if constexpr (std::equality_comparable<T>) {
      return next == _value;
    } else {
      return !next && !_value;
    }
  }

  std::optional<T> _value;
  streams::BroadcastStream<std::optional<T>> _stream;
};

inline QDebug operator<<(QDebug debug, const LiveDataBase& data) {
  QDebugStateSaver saver(debug);
  debug.noquote().nospace() << data.toString();
  return debug;
}

}  // namespace qorvi::live_data
