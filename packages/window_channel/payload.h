// What a window sends another: one JSON value, encoded once by its sender and
// decoded once by its receiver. Everything in between (App's plug-in channel,
// the sockets, the hub) passes the bytes on untouched, so nothing a window
// sends is ever parsed, copied value by value or re-encoded in the main
// process on its way to somebody else.
#pragma once

#include "json/json.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace qorvi::wc {

// Deeper nesting is refused while decoding, before the value could reach
// anything that walks it recursively (copies, dumps, comparisons): the limit
// of JSON text read anywhere else.
inline constexpr int kMaxPayloadDepth = json::kMaxDepth;
// Values one payload may decode to: one per 16 bytes of the largest frame
// (kMaxFramePayload, 16 MiB; frame.h checks the two agree). One byte of CBOR
// can stand for a value of tens of bytes in memory (an empty array), so a
// full frame of them would cost the receiver a gigabyte. Real payloads hold a
// small fraction of this.
inline constexpr std::uint64_t kMaxPayloadValues = (std::uint64_t(16) << 20) / 16;

class Payload final {
public:
  // No bytes: reads as null.
  Payload() = default;
  // Bytes as a peer sent them, not yet checked.
  explicit Payload(QByteArray encoded) : _bytes(std::move(encoded)) {}

  [[nodiscard]] static Payload encode(const Json& value);
  // The value, or nullopt when the bytes are not exactly one value, nest
  // deeper than kMaxPayloadDepth or hold more than kMaxPayloadValues values
  // (`error`, when given, says which). Reals that are not finite read as null.
  [[nodiscard]] std::optional<Json> decode(QString* error = nullptr) const;

  [[nodiscard]] const QByteArray& bytes() const& { return _bytes; }
  // The bytes handed on, not copied: large payloads pass through several
  // hands on their way, each of which may append an envelope in place.
  [[nodiscard]] QByteArray bytes() && { return std::move(_bytes); }
  [[nodiscard]] qsizetype size() const { return _bytes.size(); }
  [[nodiscard]] bool isEmpty() const { return _bytes.isEmpty(); }

  friend bool operator==(const Payload& a, const Payload& b) { return a._bytes == b._bytes; }

private:
  QByteArray _bytes;
};

}  // namespace qorvi::wc
