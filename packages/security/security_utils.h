// Key wrapping, plain digests and the layout-file cipher.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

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

  // AES-256 in counter mode (initial counter block 16 zero bytes, counted as
  // one 128-bit big-endian integer per block) over the PKCS #7-padded bytes.
  // The key must be exactly 32 bytes. Nothing on any failure.
  [[nodiscard]] static std::optional<QByteArray> aes256CtrPkcs7Encrypt(QByteArrayView key, QByteArrayView plain);
  // The reverse; the input must be a non-zero multiple of 16 bytes and end in
  // valid padding. Nothing on any failure.
  [[nodiscard]] static std::optional<QByteArray> aes256CtrPkcs7Decrypt(QByteArrayView key, QByteArrayView cipher);
};

}  // namespace qorvi::security
