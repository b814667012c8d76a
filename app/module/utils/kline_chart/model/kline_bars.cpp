#include "app/module/utils/kline_chart/model/kline_bars.h"

#include <algorithm>
#include <stdexcept>

namespace qorvi::kline {

namespace {

const std::shared_ptr<const KlineList>& emptyList() {
  static const auto empty = std::make_shared<const KlineList>();
  return empty;
}

}  // namespace

KlineBars::KlineBars() : _base(emptyList()) {}

KlineBars::KlineBars(KlineList list) : _base(std::make_shared<const KlineList>(std::move(list))) {}

KlineBars::KlineBars(std::shared_ptr<const KlineList> base) : _base(base ? std::move(base) : emptyList()) {}

KlineBars::KlineBars(std::shared_ptr<const KlineList> base, std::size_t from, KlineList tail)
    : _base(base ? std::move(base) : emptyList()), _from(from), _tail(std::move(tail)) {
  if (_from >= _base->size()) {
    _tail.clear();
  } else if (_tail.size() > _base->size() - _from) {
    _tail.resize(_base->size() - _from);
  }
  if (_tail.empty()) _from = 0;
}

const KlineVOPtr& KlineBars::at(std::size_t i) const {
  if (i >= size()) throw std::out_of_range("KlineBars::at");
  return (*this)[i];
}

KlineBars KlineBars::withTail(std::size_t from, KlineList tail) const {
  if (_tail.empty() || from <= _from) return KlineBars(_base, from, std::move(tail));
  // The bars this one replaced before `from` stay replaced.
  KlineList joined;
  joined.reserve(from - _from + tail.size());
  for (std::size_t i = _from; i < from && i < size(); ++i) joined.push_back((*this)[i]);
  joined.insert(joined.end(), std::make_move_iterator(tail.begin()), std::make_move_iterator(tail.end()));
  return KlineBars(_base, _from, std::move(joined));
}

std::span<const KlineVOPtr> KlineBars::range(std::size_t from, std::size_t to, KlineList& store) const {
  to = std::min(to, size());
  if (from >= to) return {};
  if (_tail.empty() || to <= _from || from >= _from + _tail.size()) {
    return std::span<const KlineVOPtr>(_base->data() + from, to - from);
  }
  store.clear();
  store.reserve(to - from);
  for (std::size_t i = from; i < to; ++i) store.push_back((*this)[i]);
  return std::span<const KlineVOPtr>(store.data(), store.size());
}

KlineList KlineBars::toList() const {
  if (_tail.empty()) return *_base;
  KlineList list(_base->begin(), _base->begin() + std::ptrdiff_t(_from));
  list.insert(list.end(), _tail.begin(), _tail.end());
  list.insert(list.end(), _base->begin() + std::ptrdiff_t(_from + _tail.size()), _base->end());
  return list;
}

bool operator==(const KlineBars& a, const KlineBars& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const KlineBars& a, const KlineList& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace qorvi::kline
