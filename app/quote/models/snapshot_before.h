// The snapshot of a security as it was before a push, made only when someone
// asks for it. A push records the old values of the fields it overwrites (a
// handful), and the copy is the cached snapshot with those values put back;
// most pushes reach observers that never ask, and then no copy is made.
//
// The record stays valid while the snapshot is not written again. A push
// into a snapshot first settles (copies) the records on that snapshot still
// held by then, any other write settles every held record, and copying a
// SnapshotBefore settles it too, so a kept or copied one always shows the
// state before its own push. Records on other snapshots stay unmade, so
// pushes waiting together for delivery cost no copies.
#pragma once

#include "app/quote/models/snapshot_model.h"

#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::quote {

// The old values a push overwrote in one cached snapshot.
class SnapshotUndo final {
public:
  // The record for the next push into `target`: a spare record of this
  // thread nobody holds any more, or a new one. Held records on `target`
  // are settled first.
  [[nodiscard]] static std::shared_ptr<SnapshotUndo> begin(std::shared_ptr<SnapshotModel> target);
  // Settles every record still held: called before the cached snapshots are
  // written by anything but a recorded push.
  static void settleOutstanding();

  // Keeps the current value of `field` of the target before it is written.
  void save(const SnapshotField& field);
  void saveReal(std::optional<double> SnapshotModel::*field);
  void saveInteger(std::optional<qint64> SnapshotModel::*field);
  // Moves the current text of `field` into the record and leaves in its
  // place a spare string of an earlier record (or nothing), whose buffer the
  // caller may overwrite when it is not shared.
  std::optional<QString>& swapText(std::optional<QString> SnapshotModel::*field);

  // The target with the saved values put back; made once.
  [[nodiscard]] std::shared_ptr<const SnapshotModel> make();
  [[nodiscard]] const SnapshotModel& target() const { return *_target; }

private:
  struct Entry {
    const SnapshotField* field = nullptr;  // null: `realField`/`integerField` set
    std::optional<double> SnapshotModel::*realField = nullptr;
    std::optional<qint64> SnapshotModel::*integerField = nullptr;
    std::optional<QString> SnapshotModel::*textField = nullptr;
    std::optional<double> real;
    std::optional<qint64> integer;
    std::optional<QString> text;
  };
  Entry& next();
  void reset(std::shared_ptr<SnapshotModel> target);
  // Over this thread's outstanding records: spares back what nobody holds,
  // settles the held ones on `settling` (every held one with `settleEvery`).
  static void sweep(const SnapshotModel* settling, bool settleEvery);

  std::shared_ptr<SnapshotModel> _target;
  std::vector<Entry> _entries;
  std::size_t _used = 0;
  std::shared_ptr<const SnapshotModel> _made;
};

// The `snapshotBefore` of a push: made on first use from the push's record,
// or given ready. Reads like a shared pointer to a const snapshot.
class SnapshotBefore final {
public:
  SnapshotBefore() = default;
  SnapshotBefore(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  SnapshotBefore(std::shared_ptr<const SnapshotModel> ready)  // NOLINT(google-explicit-constructor)
      : _made(std::move(ready)) {}
  SnapshotBefore(std::shared_ptr<SnapshotModel> ready)  // NOLINT(google-explicit-constructor)
      : _made(std::move(ready)) {}
  explicit SnapshotBefore(std::shared_ptr<SnapshotUndo> record) : _record(std::move(record)) {}
  // A copy is settled first: it may outlive the snapshot's next write.
  SnapshotBefore(const SnapshotBefore& other) : _made(other.shared()) {}
  SnapshotBefore& operator=(const SnapshotBefore& other) {
    if (this != &other) {
      _made = other.shared();
      _record.reset();
    }
    return *this;
  }
  SnapshotBefore(SnapshotBefore&&) noexcept = default;
  SnapshotBefore& operator=(SnapshotBefore&&) noexcept = default;
  ~SnapshotBefore() = default;

  [[nodiscard]] std::shared_ptr<const SnapshotModel> shared() const {
    if (!_made && _record) {
      _made = _record->make();
      _record.reset();
    }
    return _made;
  }
  // The pointer holds as long as this object does.
  [[nodiscard]] const SnapshotModel* get() const {
    (void)shared();
    return _made.get();
  }
  const SnapshotModel* operator->() const { return get(); }
  const SnapshotModel& operator*() const { return *get(); }
  explicit operator bool() const { return _made || _record; }
  operator std::shared_ptr<const SnapshotModel>() const { return shared(); }  // NOLINT(google-explicit-constructor)
  friend bool operator==(const SnapshotBefore& a, std::nullptr_t) { return !a; }

private:
  mutable std::shared_ptr<const SnapshotModel> _made;
  mutable std::shared_ptr<SnapshotUndo> _record;
};

}  // namespace qorvi::quote
