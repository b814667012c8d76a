#include "security/security_utils.h"

#include "security/secrets.h"

#include <QCryptographicHash>
#include <limits>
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

namespace {

constexpr int kAesBlock = 16;
constexpr int kAes256KeyBytes = 32;

// One pass of AES-256-CTR from a zero counter block; CTR is its own inverse.
std::optional<QByteArray> aes256Ctr(QByteArrayView key, QByteArrayView in) {
  if (key.size() != kAes256KeyBytes) return std::nullopt;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (ctx == nullptr) return std::nullopt;
  const unsigned char iv[kAesBlock] = {};
  QByteArray out(in.size() + kAesBlock, Qt::Uninitialized);
  int written = 0;
  int tail = 0;
  const bool ok =
      EVP_EncryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), iv) == 1 &&
      EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &written,
                        reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) == 1 &&
      EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + written, &tail) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return std::nullopt;
  out.resize(written + tail);
  return out;
}

}  // namespace

std::optional<QByteArray> SecurityUtils::aes256CtrPkcs7Encrypt(QByteArrayView key, QByteArrayView plain) {
  if (plain.size() > std::numeric_limits<int>::max() - 2 * kAesBlock) return std::nullopt;
  const int pad = kAesBlock - static_cast<int>(plain.size() % kAesBlock);
  QByteArray padded(plain.data(), plain.size());
  padded.append(QByteArray(pad, static_cast<char>(pad)));
  return aes256Ctr(key, padded);
}

std::optional<QByteArray> SecurityUtils::aes256CtrPkcs7Decrypt(QByteArrayView key, QByteArrayView cipher) {
  if (cipher.isEmpty() || cipher.size() % kAesBlock != 0 || cipher.size() > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  auto plain = aes256Ctr(key, cipher);
  if (!plain || plain->isEmpty()) return std::nullopt;
  const int pad = static_cast<unsigned char>(plain->back());
  if (pad < 1 || pad > kAesBlock || pad > plain->size()) return std::nullopt;
  for (qsizetype i = plain->size() - pad; i < plain->size(); ++i) {
    if (static_cast<unsigned char>(plain->at(i)) != pad) return std::nullopt;
  }
  plain->chop(pad);
  return plain;
}

}  // namespace qorvi::security
