// A named box of a Store: keyed values of any registered type. Keys are
// integers or texts and list in key order (integers first). Every write is its
// own transaction unless it runs inside Store::transaction.
#pragma once

#include "storage/key.h"
#include "storage/result.h"
#include "storage/value.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::storage {

namespace detail {
class StoreImpl;
struct BoxState;
}  // namespace detail

class Box final {
public:
  using Entry = std::pair<Key, Value>;

  Box();  // not open; every operation answers Closed

  [[nodiscard]] QString name() const;
  [[nodiscard]] bool isOpen() const;

  [[nodiscard]] Result<std::optional<Value>> get(const Key& key) const;
  // The value as T; nullopt when absent, TypeMismatch when stored as another type.
  template <class T>
  [[nodiscard]] Result<std::optional<T>> get(const Key& key) const;
  [[nodiscard]] Result<bool> containsKey(const Key& key) const;

  Status put(const Key& key, const Value& value);
  template <class T>
  Status put(const Key& key, const T& value);
  // All pairs in one transaction.
  Status putAll(const std::vector<Entry>& entries);
  template <class Range>
  Status putAll(const Range& entries);

  // Stores under the next automatic integer key (above every integer key the
  // box has held) and answers that key: key order is then age order.
  Result<Key> add(const Value& value);
  template <class T>
  Result<Key> add(const T& value);

  Status remove(const Key& key);
  // All keys in one transaction.
  Status removeAll(const std::vector<Key>& keys);
  Status clear();

  // In key order; limit < 0 for all.
  [[nodiscard]] Result<std::vector<Key>> keys(qint64 limit = -1) const;
  [[nodiscard]] Result<std::vector<Value>> values() const;
  [[nodiscard]] Result<std::vector<Entry>> entries(qint64 limit = -1) const;
  [[nodiscard]] Result<qint64> count() const;

  // Deletes the box's entries and key counter, then closes this handle.
  Status deleteFromDisk();
  // Closes this handle and its copies; the data stays.
  void close();

private:
  friend class Store;
  explicit Box(std::shared_ptr<detail::BoxState> state);
  // A write that failed before reaching the file still fails the enclosing transaction.
  Error failed(Error error);
  std::shared_ptr<detail::BoxState> _s;
};

template <class T>
Result<std::optional<T>> Box::get(const Key& key) const {
  Result<std::optional<Value>> r = get(key);
  if (!r.ok()) {
    return r.error();
  }
  if (!r->has_value()) {
    return std::optional<T>();
  }
  Result<T> v = (*r)->template to<T>();
  if (!v.ok()) {
    return v.error();
  }
  return std::optional<T>(std::move(v).value());
}

template <class T>
Status Box::put(const Key& key, const T& value) {
  Result<Value> v = Value::of(value);
  if (!v.ok()) {
    return failed(v.error());
  }
  return put(key, v.value());
}

template <class Range>
Status Box::putAll(const Range& entries) {
  std::vector<Entry> out;
  for (const auto& [k, v] : entries) {
    Result<Value> e = Value::of(v);
    if (!e.ok()) {
      return failed(e.error());
    }
    out.emplace_back(Key(k), std::move(e).value());
  }
  return putAll(out);
}

template <class T>
Result<Key> Box::add(const T& value) {
  Result<Value> v = Value::of(value);
  if (!v.ok()) {
    return failed(v.error());
  }
  return add(v.value());
}

}  // namespace qorvi::storage
