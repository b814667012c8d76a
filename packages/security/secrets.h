// The values shared with the broker's servers that signing and encryption
// need: the two salts of the X-Sign digest and the password-encryption key.
// The application installs where they come from (its deployment settings);
// they are read afresh at each use and never logged.
#pragma once

#include <QString>
#include <functional>

namespace qorvi::security {

struct SecuritySecrets {
  QString keySalt;
  QString messageSalt;
  // Base64 of the DER SubjectPublicKeyInfo, without marker lines.
  QString passwordPublicKey;
};

using SecretsSource = std::function<SecuritySecrets()>;

// Null restores the default: every value empty.
void setSecretsSource(SecretsSource source);
[[nodiscard]] SecuritySecrets currentSecrets();

}  // namespace qorvi::security
