#include "app/quote/models/snapshot_before.h"

namespace qorvi::quote {

namespace {

// This thread's records: those handed out and perhaps still held (several
// pushes may wait for delivery at once, each holding its own), and spares.
struct Records {
  std::vector<std::shared_ptr<SnapshotUndo>> outstanding;
  std::vector<std::shared_ptr<SnapshotUndo>> spares;
};

// Enough for the pushes of a loop turn that wait for delivery.
constexpr std::size_t kMaxSpares = 64;

Records& records() {
  thread_local Records r;
  return r;
}

}  // namespace

std::shared_ptr<SnapshotUndo> SnapshotUndo::begin(std::shared_ptr<SnapshotModel> target) {
  Records& r = records();
  // A record nobody holds any more is spare again; one still held on the
  // same snapshot is made now, before this push writes it. Records on other
  // snapshots stay valid: their snapshots are not written here.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < r.outstanding.size(); ++i) {
    std::shared_ptr<SnapshotUndo>& record = r.outstanding[i];
    if (record.use_count() == 1) {
      if (r.spares.size() < kMaxSpares) r.spares.push_back(std::move(record));
      else record.reset();
    } else if (record->_target == target) {
      (void)record->make();
      record.reset();
    } else {
      if (kept != i) r.outstanding[kept] = std::move(record);
      ++kept;
    }
  }
  r.outstanding.resize(kept);
  std::shared_ptr<SnapshotUndo> record;
  if (!r.spares.empty()) {
    record = std::move(r.spares.back());
    r.spares.pop_back();
  } else {
    record = std::make_shared<SnapshotUndo>();
  }
  record->reset(std::move(target));
  r.outstanding.push_back(record);
  return record;
}

void SnapshotUndo::settleOutstanding() {
  Records& r = records();
  for (std::shared_ptr<SnapshotUndo>& record : r.outstanding) {
    // Someone still holds the copy-to-be: make it before the snapshot
    // changes, and leave that record to its holders.
    if (record.use_count() > 1) {
      if (record->_target) (void)record->make();
    } else if (r.spares.size() < kMaxSpares) {
      r.spares.push_back(std::move(record));
    }
  }
  r.outstanding.clear();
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
