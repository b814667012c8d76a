// Which fields each kind of source may write into a cached snapshot. A push
// copies only the fields present in its frame, so it never clears one; an HTTP
// result writes every field of its kind's list and clears those it lacks. The
// lists are data, and one loop serves every kind.
#pragma once

#include "app/quote/data/quote_enums.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace google::protobuf {
class Message;
}

namespace qorvi::quote {

struct SnapshotModel;
class SnapshotUndo;

namespace SnapshotExtend {

// Merges the present fields of a decoded push into `snapshot`. Index kinds
// copy `close` into `last` first, so a frame without `last` still moves it.
// The message's fields are resolved by name once per (kind, message type);
// a push then only tests presence and reads values. With `undo` (a record
// begun for `snapshot`) the old value of every field written is kept there.
void updateFieldsWith(SnapshotModel& snapshot, SnapshotUpdateType type, const google::protobuf::Message& message,
                      SnapshotUndo* undo = nullptr);

// Writes every field of the kind's list from `source` into `snapshot`,
// absent ones included; `Index` also sets `last` from `close`.
void updateHttpFieldsWith(SnapshotModel& snapshot, SnapshotHttpUpdateType type, const SnapshotModel& source);

// The day's high and low hold every trade of the day: a `last` outside them
// (written by a source without the range, such as a ranking row, or a push
// whose range lags) widens them to it. Nothing while the last or that side
// of the range is unknown (absent, not positive or not finite). With `undo`
// the old values are kept there.
void keepLastInRange(SnapshotModel& snapshot, SnapshotUndo* undo = nullptr);

// The field names each kind writes, in the order it writes them.
[[nodiscard]] std::span<const std::string_view> fieldNames(SnapshotUpdateType type);
[[nodiscard]] std::span<const std::string_view> fieldNames(SnapshotHttpUpdateType type);

// How many push field lists have been resolved by name on this thread; stays
// put while pushes of types already seen are merged.
[[nodiscard]] std::size_t resolvedListCount();

}  // namespace SnapshotExtend

}  // namespace qorvi::quote
