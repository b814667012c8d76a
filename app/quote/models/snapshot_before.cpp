#include "app/quote/models/snapshot_before.h"

namespace qorvi::quote {

namespace {

std::shared_ptr<SnapshotUndo>& spare() {
  thread_local std::shared_ptr<SnapshotUndo> record;
  return record;
}

}  // namespace

std::shared_ptr<SnapshotUndo> SnapshotUndo::begin(std::shared_ptr<SnapshotModel> target) {
  std::shared_ptr<SnapshotUndo>& record = spare();
  settleOutstanding();
  if (!record) record = std::make_shared<SnapshotUndo>();
  record->reset(std::move(target));
  return record;
}

void SnapshotUndo::settleOutstanding() {
  std::shared_ptr<SnapshotUndo>& record = spare();
  if (!record || record.use_count() == 1) return;
  // Someone still holds the last push's copy-to-be: make it before the
  // snapshot changes again, and leave that record to its holders.
  if (record->_target) (void)record->make();
  record.reset();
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
