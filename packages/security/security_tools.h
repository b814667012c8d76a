// The primitives of signing and encryption: the salted X-Sign digest,
// RSASSA-PKCS1-v1_5 SHA-256 signatures and RSAES-PKCS1-v1_5 encryption in
// 117-byte chunks, with keys read from PEM text. A parsed key is kept per key
// text, so a key is not parsed again on every request.
#pragma once

#include "expected/expected.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace qorvi::security {

struct SecurityError {
  enum class Kind {
    missingKey,  // no key text at all
    badKey,      // the text is not a key of the kind asked for
    failed,      // the key was fine, the operation was not
  };
  Kind kind = Kind::failed;
  // Says what failed; never holds key material or the data.
  QString message;
};

template <class T>
using SecurityResult = Expected<T, SecurityError>;

class SecurityToolsInterface {
public:
  virtual ~SecurityToolsInterface() = default;

  // MD5(message ‖ message salt ‖ MD5raw(key ‖ key salt)), 32 lower-case hex
  // digits, with the installed salts.
  [[nodiscard]] virtual QString hash(QByteArrayView message, QByteArrayView key) = 0;
  // Base64 (standard alphabet, padded) of the signature over the bytes.
  [[nodiscard]] virtual SecurityResult<QString> sign(const QString& privateKeyPem, QByteArrayView text) = 0;
  // Base64 of the encrypted chunks; "" for no bytes (the key must still parse).
  [[nodiscard]] virtual SecurityResult<QString> encrypt(const QString& publicKeyPem, QByteArrayView text) = 0;
};

class SecurityTools final : public SecurityToolsInterface {
public:
  static constexpr int kChunkBytes = 117;

  [[nodiscard]] static SecurityTools& instance();

  [[nodiscard]] QString hash(QByteArrayView message, QByteArrayView key) override;
  // The same with explicit salts.
  [[nodiscard]] static QString hash(QByteArrayView message, QByteArrayView key, QByteArrayView keySalt,
                                    QByteArrayView messageSalt);

  [[nodiscard]] SecurityResult<QString> sign(const QString& privateKeyPem, QByteArrayView text) override;
  [[nodiscard]] SecurityResult<QString> encrypt(const QString& publicKeyPem, QByteArrayView text) override;

  // Forgets the parsed keys (a user signing out).
  void clearKeyCache();
  // Forgets the parsed key of this key text, PEM or bare body (an account
  // signing out).
  void forgetKey(const QString& pem);
  // How many key texts are held parsed (tests, diagnostics).
  [[nodiscard]] int cachedKeyCount() const;

  SecurityTools(const SecurityTools&) = delete;
  SecurityTools& operator=(const SecurityTools&) = delete;

private:
  SecurityTools();
  ~SecurityTools();

  struct KeyCache;
  std::unique_ptr<KeyCache> _keys;
};

}  // namespace qorvi::security
