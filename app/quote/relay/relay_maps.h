// The JSON forms in which subscriptions and pushes cross between windows for
// the quote relay. Enumerations travel as their position in the enumeration
// (which is why those orders are binding); the ranking parameters that have
// request codes of their own ("type" of the plate and US stock rankings,
// "sortType") travel as those codes and are rebuilt by the subscriber's
// command. Reading is strict: a missing index, an index outside its
// enumeration, an unusable value or a frame character above U+00FF throws
// RelayMapError, so a malformed call fails instead of guessing.
#pragma once

#include "app/quote/message/dispatcher.h"
#include "app/quote/socket/subscriber.h"
#include "json/json.h"

#include "utils/enum_support.h"

#include <QByteArray>
#include <limits>
#include <stdexcept>
#include <string>

namespace qorvi::quote {

class RelayMapError final : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

namespace SubscriberMap {
// {"key" (only when set), "typeEnumIndex", "cmdEnumIndex", "marketEnumIndex", "symbols", "extra"}.
[[nodiscard]] Json toMap(const Subscriber& subscriber);
[[nodiscard]] Subscriber fromMap(const Json& map);
}  // namespace SubscriberMap

namespace DispatcherMap {
// {"cmdEnumIndex", "marketEnumIndex", "originData"}.
[[nodiscard]] Json toMap(const Dispatcher& dispatcher);
}  // namespace DispatcherMap

// A raw frame as a text of one character per byte (the character's code is
// the byte's value), held in UTF-8 as JSON strings are.
namespace OriginData {
[[nodiscard]] std::string encode(const QByteArray& bytes);
// Throws RelayMapError on a character above U+00FF or text that is not UTF-8.
[[nodiscard]] QByteArray decode(const std::string& text);
}  // namespace OriginData

// Strict readers of the relay's maps.
namespace RelayRead {
[[nodiscard]] const Json& member(const Json& map, const char* key);
[[nodiscard]] QString text(const Json& map, const char* key);
[[nodiscard]] qint64 whole(const Json& map, const char* key);
// False when missing; a value that is not a flag throws.
[[nodiscard]] bool flag(const Json& map, const char* key);
template <class E>
[[nodiscard]] E enumAt(const Json& map, const char* key) {
  const qint64 index = whole(map, key);
  if (index < 0 || index > std::numeric_limits<int>::max()) throw RelayMapError(std::string(key) + " is out of range");
  const auto value = utils::enumFromIndex<E>(static_cast<int>(index));
  if (!value) throw RelayMapError(std::string(key) + " is out of range");
  return *value;
}
}  // namespace RelayRead

}  // namespace qorvi::quote
