// The bars a chart shows: the list of its last load, shared and never copied,
// with the few bars at its end that pushes replaced laid over it. Read as one
// list, oldest first. A push makes a new one in time that does not depend on
// the history's length: it shares the loaded list and holds only its own tail.
#pragma once

#include "app/module/utils/kline_chart/model/kline_vo.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <span>

namespace qorvi::kline {

class KlineBars final {
public:
  class const_iterator {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = KlineVOPtr;
    using difference_type = std::ptrdiff_t;
    using pointer = const KlineVOPtr*;
    using reference = const KlineVOPtr&;

    const_iterator() = default;
    const_iterator(const KlineBars* bars, std::size_t index) : _bars(bars), _index(difference_type(index)) {}

    reference operator*() const { return (*_bars)[std::size_t(_index)]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return (*_bars)[std::size_t(_index + n)]; }
    const_iterator& operator++() { return ++_index, *this; }
    const_iterator operator++(int) { const_iterator t = *this; ++_index; return t; }
    const_iterator& operator--() { return --_index, *this; }
    const_iterator operator--(int) { const_iterator t = *this; --_index; return t; }
    const_iterator& operator+=(difference_type n) { return _index += n, *this; }
    const_iterator& operator-=(difference_type n) { return _index -= n, *this; }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a._index - b._index; }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a._index == b._index; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a._index <=> b._index; }

  private:
    const KlineBars* _bars = nullptr;
    difference_type _index = 0;
  };
  using iterator = const_iterator;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;
  using value_type = KlineVOPtr;
  using size_type = std::size_t;

  KlineBars();
  // Takes the list over as the loaded one.
  explicit KlineBars(KlineList list);
  explicit KlineBars(std::shared_ptr<const KlineList> base);
  // `base` with its bars from `from` on replaced by `tail`; a tail that would
  // run past the end of `base` is cut there.
  KlineBars(std::shared_ptr<const KlineList> base, std::size_t from, KlineList tail);

  [[nodiscard]] std::size_t size() const { return _base->size(); }
  [[nodiscard]] bool empty() const { return _base->empty(); }
  [[nodiscard]] const KlineVOPtr& operator[](std::size_t i) const {
    return i >= _from && i - _from < _tail.size() ? _tail[i - _from] : (*_base)[i];
  }
  [[nodiscard]] const KlineVOPtr& at(std::size_t i) const;
  [[nodiscard]] const KlineVOPtr& front() const { return (*this)[0]; }
  [[nodiscard]] const KlineVOPtr& back() const { return (*this)[size() - 1]; }
  [[nodiscard]] const_iterator begin() const { return {this, 0}; }
  [[nodiscard]] const_iterator end() const { return {this, size()}; }
  [[nodiscard]] const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  [[nodiscard]] const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  // The loaded list under the replaced tail.
  [[nodiscard]] const std::shared_ptr<const KlineList>& base() const { return _base; }
  // Where the replaced tail starts (the size when nothing is replaced), and
  // its bars.
  [[nodiscard]] std::size_t tailFrom() const { return _tail.empty() ? size() : _from; }
  [[nodiscard]] const KlineList& tail() const { return _tail; }
  // The same bars with those from `from` on replaced by `tail`, over the
  // same loaded list.
  [[nodiscard]] KlineBars withTail(std::size_t from, KlineList tail) const;
  // Bars [from, to) as one contiguous run: a view into the loaded list when
  // the replaced tail lies outside it, else a copy kept in `store`.
  [[nodiscard]] std::span<const KlineVOPtr> range(std::size_t from, std::size_t to, KlineList& store) const;
  // Every bar in one plain list.
  [[nodiscard]] KlineList toList() const;

  friend bool operator==(const KlineBars& a, const KlineBars& b);
  friend bool operator==(const KlineBars& a, const KlineList& b);

private:
  std::shared_ptr<const KlineList> _base;
  std::size_t _from = 0;
  KlineList _tail;
};

using KlineBarsPtr = std::shared_ptr<const KlineBars>;

}  // namespace qorvi::kline
