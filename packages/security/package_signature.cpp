#include "security/package_signature.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace qorvi::security {

namespace {

struct PackageBioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct PackagePKeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct PackageMdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using PackagePKey = std::unique_ptr<EVP_PKEY, PackagePKeyFree>;

SecurityError packageFail(SecurityError::Kind kind, const char* message) {
  return SecurityError{kind, QString::fromLatin1(message)};
}

PackagePKey readKey(const QString& pem, bool isPrivate) {
  const QByteArray text = pem.trimmed().toLatin1();
  std::unique_ptr<BIO, PackageBioFree> bio(BIO_new_mem_buf(text.constData(), static_cast<int>(text.size())));
  if (!bio) {
    return {};
  }
  EVP_PKEY* key = isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                            : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
  PackagePKey owned(key);
  if (owned && EVP_PKEY_is_a(owned.get(), "RSA") != 1) {
    return {};
  }
  return owned;
}

// Feeds the file through `update` chunk by chunk.
template <class Update>
SecurityResult<void> feedFile(const QString& filePath, Update update) {
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) {
    return packageFail(SecurityError::Kind::failed, "the file cannot be read");
  }
  QByteArray chunk(static_cast<qsizetype>(PackageSignature::kChunkBytes), Qt::Uninitialized);
  for (;;) {
    const qint64 n = file.read(chunk.data(), chunk.size());
    if (n < 0) {
      return packageFail(SecurityError::Kind::failed, "the file cannot be read");
    }
    if (n == 0) {
      return {};
    }
    if (!update(reinterpret_cast<const unsigned char*>(chunk.constData()), static_cast<size_t>(n))) {
      return packageFail(SecurityError::Kind::failed, "digest failed");
    }
  }
}

}  // namespace

SecurityResult<void> PackageSignature::verifyFile(const QString& filePath, const QByteArray& signature,
                                                  const QString& publicKeyPem) {
  if (publicKeyPem.trimmed().isEmpty()) {
    return packageFail(SecurityError::Kind::missingKey, "no publisher key");
  }
  const PackagePKey key = readKey(publicKeyPem, false);
  if (!key) {
    return packageFail(SecurityError::Kind::badKey, "the publisher key does not parse as an RSA public key");
  }
  if (signature.isEmpty()) {
    return packageFail(SecurityError::Kind::failed, "no signature");
  }
  std::unique_ptr<EVP_MD_CTX, PackageMdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) {
    return packageFail(SecurityError::Kind::failed, "verification could not start");
  }
  auto fed = feedFile(filePath, [&](const unsigned char* data, size_t size) {
    return EVP_DigestVerifyUpdate(ctx.get(), data, size) == 1;
  });
  if (!fed) {
    return fed;
  }
  if (EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            static_cast<size_t>(signature.size())) != 1) {
    return packageFail(SecurityError::Kind::failed, "the signature does not verify");
  }
  return {};
}

SecurityResult<QByteArray> PackageSignature::signFile(const QString& filePath, const QString& privateKeyPem) {
  if (privateKeyPem.trimmed().isEmpty()) {
    return packageFail(SecurityError::Kind::missingKey, "no key");
  }
  const PackagePKey key = readKey(privateKeyPem, true);
  if (!key) {
    return packageFail(SecurityError::Kind::badKey, "the key does not parse as an RSA private key");
  }
  std::unique_ptr<EVP_MD_CTX, PackageMdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) {
    return packageFail(SecurityError::Kind::failed, "signing could not start");
  }
  auto fed = feedFile(filePath, [&](const unsigned char* data, size_t size) {
    return EVP_DigestSignUpdate(ctx.get(), data, size) == 1;
  });
  if (!fed) {
    return fed.error();
  }
  size_t length = 0;
  if (EVP_DigestSignFinal(ctx.get(), nullptr, &length) != 1) {
    return packageFail(SecurityError::Kind::failed, "signing failed");
  }
  QByteArray out(static_cast<qsizetype>(length), Qt::Uninitialized);
  if (EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length) != 1) {
    return packageFail(SecurityError::Kind::failed, "signing failed");
  }
  out.resize(static_cast<qsizetype>(length));
  return out;
}

}  // namespace qorvi::security
