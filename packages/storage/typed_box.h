// A box seen as holding values of one type T (a built-in type or one with a
// registered adapter); an entry of another type reads as TypeMismatch.
#pragma once

#include "storage/box.h"

#include <vector>

namespace qorvi::storage {

template <class T>
class TypedBox final {
public:
  TypedBox() = default;
  explicit TypedBox(Box box) : _box(std::move(box)) {}

  [[nodiscard]] const Box& box() const { return _box; }
  [[nodiscard]] QString name() const { return _box.name(); }
  [[nodiscard]] bool isOpen() const { return _box.isOpen(); }

  [[nodiscard]] Result<std::optional<T>> get(const Key& key) const { return _box.get<T>(key); }
  [[nodiscard]] Result<bool> containsKey(const Key& key) const { return _box.containsKey(key); }
  Status put(const Key& key, const T& value) { return _box.put(key, value); }
  Status putAll(const std::vector<std::pair<Key, T>>& entries) { return _box.putAll(entries); }
  Result<Key> add(const T& value) { return _box.add(value); }
  Status remove(const Key& key) { return _box.remove(key); }
  Status removeAll(const std::vector<Key>& keys) { return _box.removeAll(keys); }
  Status clear() { return _box.clear(); }
  [[nodiscard]] Result<std::vector<Key>> keys(qint64 limit = -1) const { return _box.keys(limit); }
  [[nodiscard]] Result<qint64> count() const { return _box.count(); }

  [[nodiscard]] Result<std::vector<T>> values() const {
    return convert<T>(_box.values(), [](const Value& v) { return v.to<T>(); });
  }
  [[nodiscard]] Result<std::vector<std::pair<Key, T>>> entries(qint64 limit = -1) const {
    return convert<std::pair<Key, T>>(_box.entries(limit), [](const Box::Entry& e) -> Result<std::pair<Key, T>> {
      Result<T> v = e.second.template to<T>();
      if (!v.ok()) {
        return v.error();
      }
      return std::pair<Key, T>(e.first, std::move(v).value());
    });
  }

  Status deleteFromDisk() { return _box.deleteFromDisk(); }
  void close() { _box.close(); }

private:
  template <class Out, class In, class F>
  static Result<std::vector<Out>> convert(Result<std::vector<In>> in, F f) {
    if (!in.ok()) {
      return in.error();
    }
    std::vector<Out> out;
    out.reserve(in->size());
    for (const In& e : *in) {
      Result<Out> r = f(e);
      if (!r.ok()) {
        return r.error();
      }
      out.push_back(std::move(r).value());
    }
    return out;
  }

  Box _box;
};

// Opens a box of `store` as a box of T.
template <class T, class StorePtr>
Result<TypedBox<T>> openTypedBox(StorePtr& store, const QString& name) {
  Result<Box> b = store->box(name);
  if (!b.ok()) {
    return b.error();
  }
  return TypedBox<T>(std::move(b).value());
}

}  // namespace qorvi::storage
