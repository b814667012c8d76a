#include "security/app_signer.h"

#include "security/security_utils.h"

namespace qorvi::security {

SecurityResult<QString> AppSigner::sign(const HeaderSignature& signature, const QString& privateKey) {
  if (privateKey.trimmed().isEmpty()) {
    return SecurityError{SecurityError::Kind::missingKey, QStringLiteral("no signing key")};
  }
  const QByteArray text = signature.toUrlString().toUtf8();
  return SecurityTools::instance().sign(SecurityUtils::privateKeyContent(privateKey), text);
}

QString AppSigner::hash2(const QString& appType, QByteArrayView body, const QString& requestId,
                         const QString& timestamp) {
  QByteArray message;
  message.reserve(body.size() + 2 + timestamp.size() + requestId.size());
  message += body;
  message.append(HeaderSignature::kSecureVersion.data(), HeaderSignature::kSecureVersion.size());
  message += timestamp.toUtf8();
  message += requestId.toUtf8();
  return SecurityTools::instance().hash(message, appType.toUtf8());
}

SecurityResult<QString> AppSigner::encrypt(const QString& text) {
  const QString pem = SecurityUtils::publicKeyContent();
  if (pem.isEmpty()) {
    return SecurityError{SecurityError::Kind::missingKey, QStringLiteral("no password key")};
  }
  return SecurityTools::instance().encrypt(pem, text.toUtf8());
}

}  // namespace qorvi::security
