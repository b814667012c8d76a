#include "app_core/view_model/store.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace qorvi::view_model {

namespace {
// One sequence for the engine, never reset: keys are unique across all stores.
std::atomic<std::uint64_t> g_stateSequence{0};
}  // namespace

NotifierNotInitialised::NotifierNotInitialised()
    : std::logic_error("value written before a view model took its store: the notify callback is not initialised") {}

ValueStateBase::ValueStateBase(Store* store) : _store(store) { store->adopt(this); }

ValueStateBase::~ValueStateBase() { _store->leave(this); }

void ValueStateBase::ensureBound() const {
  if (!_store->_notify) throw NotifierNotInitialised();
}

void ValueStateBase::notify() const { _store->notify(); }

Store::~Store() = default;

void Store::adopt(ValueStateBase* value) {
  value->_key = QString::number(g_stateSequence.fetch_add(1, std::memory_order_relaxed));
  _states.push_back(value);
}

void Store::leave(const ValueStateBase* value) noexcept {
  // Members go in reverse order of declaration, so this is usually the last one.
  const auto it = std::find(_states.rbegin(), _states.rend(), value);
  if (it != _states.rend()) _states.erase(std::next(it).base());
}

void Store::notify() const {
  if (!_notify) throw NotifierNotInitialised();
  _notify();
}

QStringList Store::keys() const {
  QStringList out;
  out.reserve(static_cast<qsizetype>(_states.size()));
  for (const auto* s : _states) out.push_back(s->key());
  return out;
}

const ValueStateBase* Store::find(QStringView key) const {
  for (const auto* s : _states) {
    if (s->key() == key) return s;
  }
  return nullptr;
}

std::size_t Store::hashCode() const {
  std::size_t h = 0;
  for (const auto* s : _states) h ^= s->hashCode();
  return h;
}

bool operator==(const Store& a, const Store& b) {
  if (&a == &b) return true;
  if (a.size() != b.size()) return false;
  for (const auto* theirs : b._states) {
    const ValueStateBase* mine = a.find(theirs->key());
    if (!mine || !mine->equals(*theirs)) return false;
  }
  return true;
}

}  // namespace qorvi::view_model
