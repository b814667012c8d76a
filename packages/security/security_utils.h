// Key wrapping and plain digests.
#pragma once

#include <QByteArray>
#include <QString>

namespace qorvi::security {

class SecurityUtils final {
public:
  SecurityUtils() = delete;

  // "-----BEGIN PRIVATE KEY-----\n<body>\n-----END PRIVATE KEY-----".
  [[nodiscard]] static QString privateKeyContent(const QString& body);
  // The installed password-encryption key as public-key PEM; empty when none
  // is installed.
  [[nodiscard]] static QString publicKeyContent();
  [[nodiscard]] static QString publicKeyContent(const QString& body);

  // Lower-case hex SHA-256 of the UTF-8 bytes (of the bytes as they are for
  // the second form); "" for "" and for "null" (the encoding of a missing body).
  [[nodiscard]] static QString createSha256(const QString& text);
  [[nodiscard]] static QString createSha256Bytes(QByteArrayView bytes);
  // Lower-case hex MD5 of the UTF-8 bytes.
  [[nodiscard]] static QString md5String(const QString& text);
  [[nodiscard]] static QString md5Bytes(QByteArrayView bytes);
  // HMAC-SHA256 of the bytes under the key, 64 lower-case hex digits; "" only
  // when the digest could not be made.
  [[nodiscard]] static QString hmacSha256Hex(QByteArrayView key, QByteArrayView bytes);
};

}  // namespace qorvi::security
