#include "app/quote/models/snapshot_before.h"

#include <array>
#include <cstdint>
#include <utility>

namespace qorvi::quote {

namespace {

// Enough for the pushes of a loop turn that wait for delivery.
constexpr std::size_t kMaxSpares = 64;

// This thread's records: those handed out and perhaps still held (several
// pushes may wait for delivery at once, each holding its own), and spares.
struct Records {
  std::vector<std::shared_ptr<SnapshotUndo>> outstanding;
  std::vector<std::shared_ptr<SnapshotUndo>> spares;
  // A bit per snapshot (by address) with an outstanding record: a push into
  // a snapshot whose bit is clear has nothing to settle, and no record is
  // read to find that out.
  std::array<std::uint64_t, 4> targets{};

  static std::pair<std::size_t, std::uint64_t> bitOf(const SnapshotModel* target) {
    const auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(target)) * 0x9E3779B97F4A7C15ull;
    const auto bit = static_cast<unsigned>(h >> 56);
    return {bit >> 6, std::uint64_t{1} << (bit & 63)};
  }
  [[nodiscard]] bool mayHold(const SnapshotModel* target) const {
    const auto [word, mask] = bitOf(target);
    return (targets[word] & mask) != 0;
  }
  void mark(const SnapshotModel* target) {
    const auto [word, mask] = bitOf(target);
    targets[word] |= mask;
  }
};

Records& records() {
  thread_local Records r;
  return r;
}

}  // namespace

void SnapshotUndo::sweep(const SnapshotModel* settling, bool settleEvery) {
  Records& r = records();
  r.targets = {};
  std::size_t kept = 0;
  for (std::size_t i = 0; i < r.outstanding.size(); ++i) {
    std::shared_ptr<SnapshotUndo>& record = r.outstanding[i];
    if (record.use_count() == 1) {
      // Nobody holds it any more: spare again.
      if (r.spares.size() < kMaxSpares) r.spares.push_back(std::move(record));
      else record.reset();
    } else if (settleEvery || record->_target.get() == settling) {
      // Still held, and its snapshot is about to change: make the copy now
      // and leave the record to its holders.
      if (record->_target) (void)record->make();
      record.reset();
    } else {
      r.mark(record->_target.get());
      if (kept != i) r.outstanding[kept] = std::move(record);
      ++kept;
    }
  }
  r.outstanding.resize(kept);
}

std::shared_ptr<SnapshotUndo> SnapshotUndo::begin(std::shared_ptr<SnapshotModel> target) {
  Records& r = records();
  // Held records on other snapshots stay valid: those are not written here.
  if (r.mayHold(target.get())) sweep(target.get(), false);
  else if (r.spares.empty() && !r.outstanding.empty()) sweep(nullptr, false);
  std::shared_ptr<SnapshotUndo> record;
  if (!r.spares.empty()) {
    record = std::move(r.spares.back());
    r.spares.pop_back();
  } else {
    record = std::make_shared<SnapshotUndo>();
  }
  r.mark(target.get());
  record->reset(std::move(target));
  r.outstanding.push_back(record);
  return record;
}

void SnapshotUndo::settleOutstanding() {
  Records& r = records();
  if (!r.outstanding.empty()) sweep(nullptr, true);
}

void SnapshotUndo::reset(std::shared_ptr<SnapshotModel> target) {
  _target = std::move(target);
  _used = 0;
  _made.reset();
}

SnapshotUndo::Entry& SnapshotUndo::next() {
  if (_used == _entries.size()) _entries.emplace_back();
  Entry& e = _entries[_used++];
  e.field = nullptr;
  e.realField = nullptr;
  e.integerField = nullptr;
  e.textField = nullptr;
  return e;
}

void SnapshotUndo::save(const SnapshotField& field) {
  Entry& e = next();
  e.field = &field;
  switch (field.kind) {
    case SnapshotFieldKind::text: e.text = (*_target).*field.text; break;
    case SnapshotFieldKind::real: e.real = (*_target).*field.real; break;
    case SnapshotFieldKind::integer: e.integer = (*_target).*field.integer; break;
  }
}

void SnapshotUndo::saveReal(std::optional<double> SnapshotModel::*field) {
  Entry& e = next();
  e.realField = field;
  e.real = (*_target).*field;
}

void SnapshotUndo::saveInteger(std::optional<qint64> SnapshotModel::*field) {
  Entry& e = next();
  e.integerField = field;
  e.integer = (*_target).*field;
}

std::optional<QString>& SnapshotUndo::swapText(std::optional<QString> SnapshotModel::*field) {
  Entry& e = next();
  e.textField = field;
  std::optional<QString>& slot = (*_target).*field;
  e.text.swap(slot);
  return slot;
}

std::shared_ptr<const SnapshotModel> SnapshotUndo::make() {
  if (_made || !_target) return _made;
  auto copy = std::make_shared<SnapshotModel>(*_target);
  // Latest first, so a field saved twice ends with its oldest value.
  for (std::size_t i = _used; i-- > 0;) {
    const Entry& e = _entries[i];
    if (e.field != nullptr) {
      switch (e.field->kind) {
        case SnapshotFieldKind::text: (*copy).*e.field->text = e.text; break;
        case SnapshotFieldKind::real: (*copy).*e.field->real = e.real; break;
        case SnapshotFieldKind::integer: (*copy).*e.field->integer = e.integer; break;
      }
    } else if (e.realField != nullptr) {
      (*copy).*e.realField = e.real;
    } else if (e.integerField != nullptr) {
      (*copy).*e.integerField = e.integer;
    } else if (e.textField != nullptr) {
      (*copy).*e.textField = e.text;
    }
  }
  _made = std::move(copy);
  return _made;
}

}  // namespace qorvi::quote
