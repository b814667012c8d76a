// What the application signs and encrypts with: request signatures, the
// X-Sign digest and password encryption with the broker's public key.
#pragma once

#include "security/header_signature.h"
#include "security/security_tools.h"

#include <QByteArray>
#include <QString>

namespace qorvi::security {

class AppSigner final {
public:
  AppSigner() = delete;

  // Signs signature.toUrlString() with the private key given as the base64
  // body of a PKCS#8 key. Fails for a missing or unreadable key.
  [[nodiscard]] static SecurityResult<QString> sign(const HeaderSignature& signature, const QString& privateKey);

  // SecurityTools::hash of body ‖ "1A" ‖ timestamp ‖ request id, keyed by the
  // application type. The body is the bytes as sent (empty without a body).
  [[nodiscard]] static QString hash2(const QString& appType, QByteArrayView body, const QString& requestId,
                                     const QString& timestamp);

  // The text encrypted with the installed password key. Fails, and never
  // gives the text back, when the key is missing or unreadable.
  [[nodiscard]] static SecurityResult<QString> encrypt(const QString& text);
};

}  // namespace qorvi::security
