// Detached signatures of downloaded packages: RSASSA-PKCS1-v1_5 SHA-256 over
// the file's bytes, checked against the publisher's public key (PEM
// SubjectPublicKeyInfo). The file is read in chunks, so a large package never
// sits in memory whole; the check blocks, so callers run it off the UI thread.
#pragma once

#include "security/security_tools.h"

#include <QByteArray>
#include <QString>

namespace qorvi::security {

class PackageSignature final {
public:
  PackageSignature() = delete;

  static constexpr qint64 kChunkBytes = 1 << 20;

  // Succeeds only for a signature that verifies. A missing key is a failure
  // (missingKey), never a pass; so is an unreadable file or an empty signature.
  [[nodiscard]] static SecurityResult<void> verifyFile(const QString& filePath, const QByteArray& signature,
                                                       const QString& publicKeyPem);

  // The signature over the file with a PKCS#8 PEM private key (publishing
  // tools and tests).
  [[nodiscard]] static SecurityResult<QByteArray> signFile(const QString& filePath, const QString& privateKeyPem);
};

}  // namespace qorvi::security
