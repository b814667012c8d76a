#include "simulator/signature_check.h"

#include "simulator/http_reply.h"
#include "simulator/test_secrets.h"

#include <QCryptographicHash>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace qorvi::sim {

namespace {

using PKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

PKey publicKey(const QByteArray& der) {
  const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
  return PKey(der.isEmpty() ? nullptr : d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())), EVP_PKEY_free);
}

bool verify(const QByteArray& keyDer, const QByteArray& text, const QByteArray& signatureBase64) {
  const PKey key = publicKey(keyDer);
  auto decoded = QByteArray::fromBase64Encoding(signatureBase64, QByteArray::AbortOnBase64DecodingErrors);
  if (!key || !decoded) {
    return false;
  }
  const QByteArray signature = decoded.decoded;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
         EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                          static_cast<size_t>(signature.size()),
                          reinterpret_cast<const unsigned char*>(text.constData()),
                          static_cast<size_t>(text.size())) == 1;
}

QString headerText(const RecordedRequest& r, QByteArrayView name) { return QString::fromUtf8(r.header(name)); }

}  // namespace

QByteArray xSignDigest(QByteArrayView message, QByteArrayView key, const TestSecrets& secrets) {
  const QByteArray inner =
      QCryptographicHash::hash(key.toByteArray() + secrets.keySalt.toUtf8(), QCryptographicHash::Md5);
  return QCryptographicHash::hash(message.toByteArray() + secrets.messageSalt.toUtf8() + inner,
                                  QCryptographicHash::Md5)
      .toHex();
}

QString canonicalString(const RecordedRequest& r) {
  const bool noBody = r.body.isEmpty() || r.body == "null";
  const QString bodyDigest =
      noBody ? QString() : QString::fromLatin1(QCryptographicHash::hash(r.body, QCryptographicHash::Sha256).toHex());
  return QStringLiteral("body=") + bodyDigest + QStringLiteral("&method=") + QString::fromLatin1(r.method) +
         QStringLiteral("&path=") + r.path + QStringLiteral("&x-device-code=") + headerText(r, "X-Device-Code") +
         QStringLiteral("&x-device-type=") + headerText(r, "X-Device-Type") + QStringLiteral("&x-request-id=") +
         headerText(r, "X-Request-Id") + QStringLiteral("&x-secure-version=1A&x-timestamp=") +
         headerText(r, "X-Timestamp") + QStringLiteral("&x-trade-session=") + headerText(r, "X-Trade-Session") +
         QStringLiteral("&x-user-session=") + headerText(r, "X-User-Session");
}

SignatureCheck checkSignatures(const RecordedRequest& r, const TestSecrets& secrets, const VerifyKeys& keys) {
  SignatureCheck check;
  check.canonical = canonicalString(r);
  const QByteArray canonical = check.canonical.toUtf8();
  const bool secureVersion = r.header("X-Secure-Version") == "1A";
  if (r.hasHeader("X-Signature")) {
    const QString session = headerText(r, "X-User-Session");
    const QByteArray key = keys.userKeyBySession.value(session, keys.userKeyDer);
    check.signatureValid = secureVersion && verify(key, canonical, r.header("X-Signature"));
  }
  if (r.hasHeader("X-Trade-Signature")) {
    const QString session = headerText(r, "X-Trade-Session");
    const QByteArray key = keys.tradeKeyBySession.value(session, keys.tradeKeyDer);
    check.tradeSignatureValid = secureVersion && verify(key, canonical, r.header("X-Trade-Signature"));
  }
  if (r.hasHeader("X-Sign")) {
    const QByteArray message = r.body + "1A" + r.header("X-Timestamp") + r.header("X-Request-Id");
    check.xSignValid = r.header("X-Sign") == xSignDigest(message, r.header("App-Type"), secrets);
  }
  return check;
}

std::optional<QString> signatureProblem(const RecordedRequest& r) {
  const SignatureCheck& c = r.signature;
  if (!c.xSignValid) {
    return QStringLiteral("X-Sign missing");
  }
  if (!*c.xSignValid) {
    return QStringLiteral("X-Sign does not match");
  }
  if (c.signatureValid == false || c.tradeSignatureValid == false) {
    return QStringLiteral("signature does not match");
  }
  return std::nullopt;
}

std::optional<QByteArray> decryptPassword(const TestSecrets& secrets, const QString& base64) {
  auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) {
    return std::nullopt;
  }
  const QByteArray& cipher = decoded.decoded;
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(
      BIO_new_mem_buf(secrets.passwordPrivateKeyPem.constData(), static_cast<int>(secrets.passwordPrivateKeyPem.size())),
      BIO_free);
  const PKey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
  if (!key) {
    return std::nullopt;
  }
  const int block = EVP_PKEY_get_size(key.get());
  if (block <= 0 || cipher.size() % block != 0) {
    return std::nullopt;
  }
  QByteArray plain;
  for (qsizetype at = 0; at < cipher.size(); at += block) {
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                    EVP_PKEY_CTX_free);
    QByteArray out(block, Qt::Uninitialized);
    size_t length = static_cast<size_t>(block);
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length,
                         reinterpret_cast<const unsigned char*>(cipher.constData() + at),
                         static_cast<size_t>(block)) != 1) {
      return std::nullopt;
    }
    plain += out.first(static_cast<qsizetype>(length));
  }
  return plain;
}

}  // namespace qorvi::sim
