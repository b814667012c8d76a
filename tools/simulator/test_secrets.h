// The shared secrets of a local deployment, drawn fresh at set-up in the
// formats the broker's servers use (the RSA signing key pairs once per process,
// see processRsaKeyPair). The simulator keeps the private half of
// the password-encryption key so that it can read what the terminal encrypts.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qorvi::sim {

struct TestSecrets {
  QString keySalt;                 // 20 printable ASCII characters
  QString messageSalt;             // 27 printable ASCII characters
  QString passwordPublicKey;       // base64 DER SubjectPublicKeyInfo, RSA 1024
  QByteArray passwordPrivateKeyPem;  // PKCS#8, the simulator's half
  QString quotePassword;           // 6 digits
  QString statisticsKey;           // 23 printable ASCII characters
  QString pushPasswordSalt;        // 32 letters and digits
  QString templateKey;             // 32 printable ASCII characters
  QString greyMarketPasswordTest;  // capital, small, 6 digits
  QString greyMarketPasswordProd;  // 5 capitals, 6 digits
  QString captchaSceneTest;        // 9 lower-case letters and digits
  QString captchaSceneProd;
  QString captchaProviderPrefix;   // 7 lower-case letters and digits
  // RSA-2048 signing pairs of a user and of a trading account: the private
  // halves as login answers deliver them ("secretKey": base64 PKCS#8 bodies
  // without marker lines), the public halves as DER SubjectPublicKeyInfo for
  // the simulator's signature checks.
  QString userSigningKey;
  QByteArray userVerifyKeyDer;
  QString tradeSigningKey;
  QByteArray tradeVerifyKeyDer;

  [[nodiscard]] static std::optional<TestSecrets> generate(QString* error);
};

}  // namespace qorvi::sim
