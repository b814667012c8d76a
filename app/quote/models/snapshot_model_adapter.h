// The disk record of a snapshot (type id 2): the field count 92, then every
// field in ascending store index, absent ones as null, integer fields as
// integers and float fields as reals. The reader takes any count (a later pair
// wins), ignores indexes that belong to no field, and refuses the whole record
// when it is cut short, when index 0 is not a text or when `isInline` holds
// anything but an integer.
#pragma once

#include "app/quote/models/snapshot_model.h"
#include "storage/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace qorvi::quote {

class SnapshotModelAdapter final {
public:
  static constexpr int kTypeId = 2;

  [[nodiscard]] static QByteArray write(const SnapshotModel& model);
  [[nodiscard]] static std::optional<SnapshotModel> read(QByteArrayView bytes);

  // Registers the adapter with the store; the quote cache does this at start-up.
  static storage::Status registerAdapter();
};

}  // namespace qorvi::quote
