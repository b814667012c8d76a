// The broker's response envelope: {"code": ..., "msg": ..., "errType": ...,
// "result": ...}. Decoding never throws: an unreadable envelope is a Failure
// of type parser that says what was wrong.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "json/json.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace qorvi::core {

struct RespData final {
  // The "code" value's text form whatever its JSON kind (0 and "0" both give
  // "0"); "null" when absent or null.
  QString code = QStringLiteral("null");
  std::optional<QString> msg;
  std::optional<QString> errType;
  // Taken unchanged; absent when the envelope has no "result".
  std::optional<Json> result;

  // The server accepted the request.
  [[nodiscard]] bool success() const { return code == u"0"; }

  // Decodes an envelope object. Fails (type parser) when the value is not an
  // object, or "msg" or "errType" is neither a text nor null. Other keys are ignored.
  [[nodiscard]] static Result<RespData, CError> fromJson(const Json& value);

  // The four keys, null for an absent field.
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] QString toString() const;

  friend bool operator==(const RespData&, const RespData&) = default;
};

// Decodes the envelope from response text: it must be JSON and an object.
[[nodiscard]] Result<RespData, CError> responseFromJson(QByteArrayView text);

}  // namespace qorvi::core
