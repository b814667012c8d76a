// Typed readers of the compiled push messages, by field name.
//
// Reading a push through the protobuf reflection costs about as much as
// decoding it. For every message type compiled into this program that feeds a
// snapshot, this table maps each field name to a slot, and holds one
// extractor built from the generated `has_x()` / `x()` of all its fields that
// reads them into those slots in a single call. Names are looked up here once,
// when an update resolves its field list; a push then only extracts. A
// message whose type has no table (another descriptor pool, a dynamic
// message) is read by reflection instead.
#pragma once

#include <QtGlobal>

#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace qorvi::quote::PushFieldReaders {

// The value a field delivers: text for strings, real for doubles, integer for
// every integer type (64-bit unsigned values wrap into a signed integer).
enum class ValueType : quint8 { text, real, integer };

// Bit i is set when the field of row i is present.
using Presence = quint64;
inline constexpr int kMaxRows = 64;

// One field's value as read from the message, by its `ValueType`.
union Slot {
  const std::string* text;
  double real;
  qint64 integer;
};

// Reads every field of a message into `values` (one slot per row, at least
// `kMaxRows`) and returns which are present. A text slot points into the
// message and is valid while the message is unchanged.
using Extractor = Presence (*)(const google::protobuf::Message& message, Slot* values);

struct Reader final {
  ValueType type = ValueType::text;
  int row = 0;  // the field's slot and presence bit
};

struct Row final {
  std::string_view name;
  Reader reader;
};

// The readers of one compiled message type, one row per field. A message may
// be handed to them only when its dynamic type is `type` exactly; a dynamic
// message built from the same descriptor is not.
struct Table final {
  const google::protobuf::Descriptor* descriptor = nullptr;
  const std::type_info* type = nullptr;
  std::span<const Row> rows;
  Extractor extract = nullptr;

  // The reader of the field of that name; nullptr when the type has none.
  [[nodiscard]] const Reader* find(std::string_view name) const;
};

// The table of the compiled type behind `descriptor`; nullptr when there is none.
[[nodiscard]] const Table* tableFor(const google::protobuf::Descriptor* descriptor);

// Every table, for checks that walk them all.
[[nodiscard]] std::span<const Table> all();

}  // namespace qorvi::quote::PushFieldReaders
