// A named cache of key-value pairs with a fixed capacity, least recently
// used out first. In the main window it is mirrored in a disk box of the same
// name and survives restarts; in a sub-window it lives in memory only. One
// cacher per name for the life of the window engine.
//
//   auto quotes = co_await Cacher<QString, QuoteModel>::getInstance("com.quote.cache.qorv", 1000);
//   if (quotes.ok()) { quotes->get(symbol); co_await quotes->set(symbol, model); }
//
// A value type other than the store's own needs its type adapter registered
// before the cacher is asked for.
#pragma once

#include "app/core/cacher/cacher_registry.h"
#include "app/core/cacher/in_memory_cacher_impl.h"
#include "expected/expected.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <typeinfo>

namespace qorvi::cacher {

struct CacherError {
  enum class Code {
    TypeMismatch,  // the name is taken by a cacher of other key or value types
  };
  Code code = Code::TypeMismatch;
  QString message;
};

template <class T>
using CacherResult = Expected<T, CacherError>;

template <CacherKey K, class V>
class Cacher final {
public:
  using Impl = InMemoryCacherImpl<K, V>;

  // The cacher made under `name`, or a new one once its disk side is open.
  // The capacity of a later request for the same name is ignored.
  [[nodiscard]] static QCoro::Task<CacherResult<Cacher>> getInstance(QString name, int capacity) {
    CacherRegistry& registry = CacherRegistry::instance();
    if (CacherRegistry::Slot* slot = registry.find(name)) {
      if (slot->key != std::type_index(typeid(K)) || slot->value != std::type_index(typeid(V))) {
        co_return CacherError{CacherError::Code::TypeMismatch,
                              QStringLiteral("cacher %1 holds <%2, %3>, not <%4, %5>")
                                  .arg(name, QLatin1String(slot->key.name()), QLatin1String(slot->value.name()),
                                       QLatin1String(typeid(K).name()), QLatin1String(typeid(V).name()))};
      }
      std::shared_ptr<Impl> impl = std::static_pointer_cast<Impl>(slot->impl);
      const async::SharedFuture<void> ready = slot->ready;
      co_await ready;
      co_return Cacher(std::move(impl));
    }
    auto impl = std::make_shared<Impl>(name, capacity, registry.diskOptions());
    // Recorded before its init ends, so a second request meanwhile gets this one.
    async::Completer<void> ready;
    registry.add(name, CacherRegistry::Slot{typeid(K), typeid(V), impl, ready.future()});
    std::shared_ptr<storage::Store> store = registry.diskStore();
    QCoro::Task<void> opening = impl->init(std::move(store));
    co_await std::move(opening);
    ready.complete();
    co_return Cacher(std::move(impl));
  }

  [[nodiscard]] std::optional<V> get(const K& key) const { return _impl->get(key); }

  // The memory cache has the value at once; the task ends when the disk has
  // it too. Never fails: a disk error leaves the cacher in memory only.
  QCoro::Task<void> set(K key, V value) const {
    const async::SharedFuture<void> written = _impl->set(std::move(key), std::move(value));
    return awaitWritten(written);
  }

  [[nodiscard]] Impl& impl() const { return *_impl; }
  [[nodiscard]] bool sameAs(const Cacher& other) const { return _impl == other._impl; }

private:
  explicit Cacher(std::shared_ptr<Impl> impl) : _impl(std::move(impl)) {}

  static QCoro::Task<void> awaitWritten(async::SharedFuture<void> written) { co_await written; }

  std::shared_ptr<Impl> _impl;
};

}  // namespace qorvi::cacher
