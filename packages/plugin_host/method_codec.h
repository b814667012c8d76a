// The standard method codec: method calls and their envelopes as compact JSON.
//   call:    {"method": name, "args": value}
//   success: [value]
//   error:   [code, message, details]
//   not implemented: an empty reply
// A call or a success may also carry an attached payload: bytes the channel
// passes on untouched, for the two ends to interpret (a window call's
// encoded value, say). Such a message is binary, the payload first so that
// the envelope is appended to it and cut off it in place, never copying it:
//   call:    the payload, the JSON call, its length as 4 bytes big-endian,
//            a zero byte
//   success: the payload, a zero byte
// JSON text never ends with a zero byte, so the forms are told apart by it.
#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace qorvi::host {

using json = nlohmann::ordered_json;

struct MethodCall {
  QString method;
  json arguments;
  QByteArray payload;  // attached bytes; empty when none
};

struct MethodReply {
  enum class Kind { Success, Error, NotImplemented };
  Kind kind = Kind::NotImplemented;
  json value;          // the answer, for Success
  QByteArray payload;  // the answer's attached bytes, for Success; empty when none
  QString code;        // for Error
  QString message;     // for Error
  json details;        // for Error

  [[nodiscard]] bool isSuccess() const { return kind == Kind::Success; }
  static MethodReply success(json value);
  // A success whose answer is `payload`, passed on as it is.
  static MethodReply successPayload(QByteArray payload);
  static MethodReply error(QString code, QString message, json details = nullptr);
  static MethodReply notImplemented();
};

// Messages and replies are taken by value: one handed over (moved) is reshaped
// in place, one copied in is left alone.
namespace codec {
[[nodiscard]] QByteArray encodeCall(MethodCall call);
// nullopt when the bytes are not a method call.
[[nodiscard]] std::optional<MethodCall> decodeCall(QByteArray bytes);
[[nodiscard]] QByteArray encodeReply(MethodReply reply);
// An absent or empty reply is "not implemented"; an undecodable one an error.
[[nodiscard]] MethodReply decodeReply(std::optional<QByteArray> bytes);
// Compact JSON text; NaN and infinities become null.
[[nodiscard]] QByteArray dump(const json& value);
}  // namespace codec

}  // namespace qorvi::host
