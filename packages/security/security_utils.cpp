#include "security/security_utils.h"

#include "security/secrets.h"

#include <QCryptographicHash>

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

}  // namespace qorvi::security
