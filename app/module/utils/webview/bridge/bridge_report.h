// The usage record of a finished bridge call, and the address redaction that
// every record and log line about a page goes through: broker pages carry
// tokens in their addresses, and records leave the machine.
#pragma once

#include <QString>

namespace qorvi::webview {

// Payloads longer than this are cut to their first kPayloadKeep characters
// followed by "****~" (counted in code points).
inline constexpr int kPayloadLimit = 30;
inline constexpr int kPayloadKeep = 20;

// `payload` as reported.
[[nodiscard]] QString reportedPayload(const QString& payload);

// `url` with the values of secret-bearing query parameters (token, jwt,
// secretKey, password, sign, ticket, any name containing "session") replaced
// by "****", in the query and in a "#/…?" fragment route alike.
[[nodiscard]] QString redactedUrl(const QString& url);

// Hands one bridge record to usage statistics without waiting; never throws.
// The source is reported redacted.
void bridgeReport(const QString& callId, const QString& method, const QString& payload, const QString& description,
                  const QString& source, const QString& status);

}  // namespace qorvi::webview
