// What request logs may show. Session, token and signature headers and the
// values of secret-looking JSON or query fields are masked before a line is
// written, phone numbers down to their last four digits; a body that is not
// JSON is logged as its length only.
#pragma once

#include "app_core/request/http_types.h"
#include "json/json.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace qorvi::app_core::request {

inline constexpr char kLogMask[] = "******";

// Names compared without case, by substring.
[[nodiscard]] bool isSecretHeaderName(QByteArrayView name);
[[nodiscard]] bool isSecretFieldName(QStringView name);
// A field naming a mobile or phone number: its value is shown as the
// Phone-Mask header shows it, the region and the last four digits only.
[[nodiscard]] bool isPhoneFieldName(QStringView name);
[[nodiscard]] QString maskedPhone(const QString& number);

// Fields that are secret only on one path (its URI path): the QR-code login
// ticket is "content" in the answer of "/user/login/qr/content" and "device"
// in the status query.
[[nodiscard]] bool isSecretFieldOnPath(QStringView name, QStringView path);

// A copy with every secret field (at any depth, inside lists too) masked;
// with the request's path also the fields secret on that path.
[[nodiscard]] Json redactJson(const Json& value, QStringView path = {});
// The URI with secret query values masked, a bare "key" too (the request
// itself keeps them).
[[nodiscard]] QString redactedUri(const QUrl& uri);
[[nodiscard]] QByteArray redactedHeaderValue(QByteArrayView name, const QByteArray& value);
// JSON text redacted; other bytes as "<n bytes>".
[[nodiscard]] QString redactedBody(const QByteArray& bytes, QStringView path = {});
// A decoded answer: a JSON string holding JSON text is redacted as JSON, any
// other string is shown as its length.
[[nodiscard]] QString redactedData(const Json& data, QStringView path = {});

}  // namespace qorvi::app_core::request
