#include "security/security_utils.h"

#include "security/secrets.h"

#include <QCryptographicHash>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace qorvi::security {

namespace {

QString pem(QLatin1StringView kind, const QString& body) {
  return QStringLiteral("-----BEGIN %1-----\n%2\n-----END %1-----").arg(kind, body);
}

}  // namespace

QString SecurityUtils::privateKeyContent(const QString& body) { return pem(QLatin1StringView("PRIVATE KEY"), body); }

QString SecurityUtils::publicKeyContent() {
  const QString body = currentSecrets().passwordPublicKey;
  return body.isEmpty() ? QString() : publicKeyContent(body);
}

QString SecurityUtils::publicKeyContent(const QString& body) { return pem(QLatin1StringView("PUBLIC KEY"), body); }

QString SecurityUtils::createSha256(const QString& text) { return createSha256Bytes(text.toUtf8()); }

QString SecurityUtils::createSha256Bytes(QByteArrayView bytes) {
  if (bytes.isEmpty() || bytes == "null") {
    return {};
  }
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString SecurityUtils::md5String(const QString& text) { return md5Bytes(text.toUtf8()); }

QString SecurityUtils::md5Bytes(QByteArrayView bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString SecurityUtils::hmacSha256Hex(QByteArrayView key, QByteArrayView bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // An empty key still needs a non-null pointer.
  static const unsigned char kNoKey = 0;
  const void* keyData = key.isEmpty() ? &kNoKey : static_cast<const void*>(key.data());
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.isEmpty() ? "" : bytes.data());
  if (HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()), data, static_cast<size_t>(bytes.size()), digest,
           &length) == nullptr) {
    return {};
  }
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex());
}

}  // namespace qorvi::security
