// List and iterable helpers; each returns a new value unless it says otherwise.
#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "json/json.h"

namespace qorvi::core {

// The first element, or nothing when empty.
template <typename C>
[[nodiscard]] auto firstOrNull(const C& items) -> std::optional<std::decay_t<decltype(*std::begin(items))>> {
  if (std::begin(items) == std::end(items)) return std::nullopt;
  return *std::begin(items);
}

// The last element, or nothing when empty.
template <typename C>
[[nodiscard]] auto lastOrNull(const C& items) -> std::optional<std::decay_t<decltype(*std::begin(items))>> {
  std::optional<std::decay_t<decltype(*std::begin(items))>> last;
  for (const auto& item : items) last = item;
  return last;
}

// The first element that passes `test`, or nothing.
template <typename C, typename Test>
[[nodiscard]] auto firstWhereOrNull(const C& items, Test&& test)
    -> std::optional<std::decay_t<decltype(*std::begin(items))>> {
  for (const auto& item : items) {
    if (test(item)) return item;
  }
  return std::nullopt;
}

// The element at `index`, or nothing when the index is outside the list.
template <typename C>
[[nodiscard]] auto get(const C& items, qsizetype index) -> std::optional<std::decay_t<decltype(*std::begin(items))>> {
  if (index < 0 || index >= static_cast<qsizetype>(std::size(items))) return std::nullopt;
  return *std::next(std::begin(items), index);
}

// The element at position `index` of any iterable, or nothing.
template <typename C>
[[nodiscard]] auto safeElementAt(const C& items, qsizetype index)
    -> std::optional<std::decay_t<decltype(*std::begin(items))>> {
  if (index < 0) return std::nullopt;
  for (const auto& item : items) {
    if (index-- == 0) return item;
  }
  return std::nullopt;
}

// Runs `test` on the elements one after the other, each awaited before the
// next starts; true at the first true answer, false when none (or empty).
template <typename T, typename Test>
QCoro::Task<bool> asyncAny(QList<T> items, Test test) {
  for (const T& item : items) {
    if (co_await test(item)) co_return true;
  }
  co_return false;
}

// The elements of `items` then `others`, one per key: a later element with a
// key already present replaces the stored one but keeps its place.
template <typename T, typename KeyOf>
[[nodiscard]] QList<T> addUnique(const QList<T>& items, const QList<T>& others, KeyOf&& keyOf) {
  QList<T> out;
  QHash<QString, qsizetype> position;
  out.reserve(items.size() + others.size());
  auto add = [&](const T& item) {
    const QString key = keyOf(item);
    const auto it = position.constFind(key);
    if (it != position.constEnd()) {
      out[*it] = item;
    } else {
      position.insert(key, out.size());
      out.append(item);
    }
  };
  for (const T& item : items) add(item);
  for (const T& item : others) add(item);
  return out;
}

// [a, s, b, s, c]; a list of one or no element is copied.
template <typename T>
[[nodiscard]] QList<T> intersperse(const QList<T>& items, const T& separator) {
  QList<T> out;
  out.reserve(items.isEmpty() ? 0 : items.size() * 2 - 1);
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (i > 0) out.append(separator);
    out.append(items.at(i));
  }
  return out;
}

// Reversed when `condition` holds, else the list as it is.
template <typename T>
[[nodiscard]] QList<T> reverseWhen(QList<T> items, bool condition) {
  if (condition) std::reverse(items.begin(), items.end());
  return items;
}

// The element first, then the list; a copy of the list when there is no element.
template <typename T>
[[nodiscard]] QList<T> startWith(const QList<T>& items, const std::optional<T>& element) {
  QList<T> out;
  out.reserve(items.size() + 1);
  if (element) out.append(*element);
  out.append(items);
  return out;
}

// The maps of both lists, unique by their "symbol" (the second list's entry
// replacing the first's in place), sorted by `sortField`: numbers numerically,
// texts by code units; numbers come before texts and rows without either come
// last, in both directions. The sort is stable.
[[nodiscard]] QList<Json> mergeToUniqueSortedList(const QList<Json>& first, const QList<Json>& second, bool descending,
                                                  const QString& sortField);

// The same merge over two JSON arrays of rows (anything else counts as no
// rows). `first` is taken by value: a caller replacing its rows moves them in.
[[nodiscard]] Json mergeToUniqueSortedRows(Json first, const Json& second, bool descending, const QString& sortField);

// -1, 0 or 1 for two values under a sort field: two texts by code units, two
// numbers numerically, anything else equal. Not an ordering by itself (unlike
// pairs are "equal" to both sides), so sorts group values by kind first.
[[nodiscard]] int commonCompare(const Json& a, const Json& b);

// Pairs of the items at the same position, ending with the shorter sequence;
// computed as it is iterated.
template <typename A, typename B>
class Zip2View final {
public:
  Zip2View(const A& a, const B& b) : _a(a), _b(b) {}

  class iterator {
  public:
    using ItA = decltype(std::begin(std::declval<const A&>()));
    using ItB = decltype(std::begin(std::declval<const B&>()));
    using value_type = std::pair<std::decay_t<decltype(*std::declval<ItA>())>, std::decay_t<decltype(*std::declval<ItB>())>>;
    using difference_type = std::ptrdiff_t;

    iterator(ItA a, ItA aEnd, ItB b, ItB bEnd) : _a(a), _aEnd(aEnd), _b(b), _bEnd(bEnd) {}
    value_type operator*() const { return {*_a, *_b}; }
    iterator& operator++() {
      ++_a;
      ++_b;
      return *this;
    }
    bool operator==(const iterator& other) const { return atEnd() == other.atEnd() && (atEnd() || _a == other._a); }

  private:
    [[nodiscard]] bool atEnd() const { return _a == _aEnd || _b == _bEnd; }
    ItA _a;
    ItA _aEnd;
    ItB _b;
    ItB _bEnd;
  };

  [[nodiscard]] iterator begin() const { return {std::begin(_a), std::end(_a), std::begin(_b), std::end(_b)}; }
  [[nodiscard]] iterator end() const { return {std::end(_a), std::end(_a), std::end(_b), std::end(_b)}; }

private:
  const A& _a;
  const B& _b;
};

class IterableUtils final {
public:
  [[nodiscard]] static const IterableUtils& instance() {
    static const IterableUtils shared;
    return shared;
  }

  // The sequences must outlive the view.
  template <typename A, typename B>
  [[nodiscard]] Zip2View<A, B> zip2(const A& a, const B& b) const {
    return Zip2View<A, B>(a, b);
  }

private:
  IterableUtils() = default;
};

}  // namespace qorvi::core
