// The standard method codec: method calls and their envelopes as compact JSON.
//   call:    {"method": name, "args": value}
//   success: [value]
//   error:   [code, message, details]
//   not implemented: an empty reply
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
};

struct MethodReply {
  enum class Kind { Success, Error, NotImplemented };
  Kind kind = Kind::NotImplemented;
  json value;       // the answer, for Success
  QString code;     // for Error
  QString message;  // for Error
  json details;     // for Error

  [[nodiscard]] bool isSuccess() const { return kind == Kind::Success; }
  static MethodReply success(json value);
  static MethodReply error(QString code, QString message, json details = nullptr);
  static MethodReply notImplemented();
};

namespace codec {
[[nodiscard]] QByteArray encodeCall(const MethodCall& call);
// nullopt when the bytes are not a method call.
[[nodiscard]] std::optional<MethodCall> decodeCall(const QByteArray& bytes);
[[nodiscard]] QByteArray encodeReply(const MethodReply& reply);
// An absent or empty reply is "not implemented"; an undecodable one an error.
[[nodiscard]] MethodReply decodeReply(const std::optional<QByteArray>& bytes);
// Compact JSON text; NaN and infinities become null.
[[nodiscard]] QByteArray dump(const json& value);
}  // namespace codec

}  // namespace qorvi::host
