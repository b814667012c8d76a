// How the simulated broker checks the signed headers of a request, rebuilt
// from the raw bytes it received: the RSA signature (X-Signature with the
// user's key, X-Trade-Signature with the trading account's) over the
// canonical string, and the salted X-Sign digest. It shares no code with the
// terminal's signing library, so a fault there cannot hide itself here.
//
// Tests read RecordedRequest::signature; Simulator::setStrictSignatures(true)
// answers 401 with an envelope when X-Sign is missing or wrong, or a
// signature header that was sent does not verify (an unsigned request is the
// terminal's right when it holds no key).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace qorvi::sim {

struct RecordedRequest;
struct TestSecrets;

struct SignatureCheck {
  // Absent when the header was not sent; else whether it verifies.
  std::optional<bool> signatureValid;       // X-Signature, user key
  std::optional<bool> tradeSignatureValid;  // X-Trade-Signature, trading key
  std::optional<bool> xSignValid;           // X-Sign
  // The canonical string the simulator rebuilt (for failure messages).
  QString canonical;

  // Every signed header that was sent verifies.
  [[nodiscard]] bool allValid() const {
    return signatureValid.value_or(true) && tradeSignatureValid.value_or(true) && xSignValid.value_or(true);
  }
};

// Public halves (DER SubjectPublicKeyInfo) the simulator verifies with.
struct VerifyKeys {
  QByteArray userKeyDer;
  QByteArray tradeKeyDer;                       // for any trading session not listed below
  QHash<QString, QByteArray> tradeKeyBySession;  // a trading account's own key
  QHash<QString, QByteArray> userKeyBySession;
};

[[nodiscard]] QString canonicalString(const RecordedRequest& request);
[[nodiscard]] SignatureCheck checkSignatures(const RecordedRequest& request, const TestSecrets& secrets,
                                             const VerifyKeys& keys);
// Why a strict simulator refuses the request; nothing when it passes.
[[nodiscard]] std::optional<QString> signatureProblem(const RecordedRequest& request);

// Reads what the terminal's password encryption produced (base64 of 128-byte
// RSA blocks) with the simulator's private half. Nothing when it does not
// decrypt.
[[nodiscard]] std::optional<QByteArray> decryptPassword(const TestSecrets& secrets, const QString& base64);

// The salted digest of X-Sign: MD5(message ‖ messageSalt ‖ MD5raw(key ‖ keySalt)).
[[nodiscard]] QByteArray xSignDigest(QByteArrayView message, QByteArrayView key, const TestSecrets& secrets);

}  // namespace qorvi::sim
