// Detached package signatures: a signature made by plain one-shot OpenSSL over
// a file larger than one read chunk verifies; any change to the file, the
// signature or the key fails, and a missing key never passes.
#include "security/package_signature.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

using namespace qorvi::security;

namespace {

using PKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

QString pem(EVP_PKEY* key, bool isPrivate) {
  BIO* bio = BIO_new(BIO_s_mem());
  if (isPrivate) {
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
  } else {
    PEM_write_bio_PUBKEY(bio, key);
  }
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  QString text = QString::fromLatin1(data, n);
  BIO_free(bio);
  return text;
}

QByteArray oneShotSign(EVP_PKEY* key, const QByteArray& bytes) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key);
  size_t len = 0;
  EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
  QByteArray sig(static_cast<qsizetype>(len), '\0');
  EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                 reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
  EVP_MD_CTX_free(ctx);
  sig.resize(static_cast<qsizetype>(len));
  return sig;
}

class PackageSignatureTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    bytes.resize(PackageSignature::kChunkBytes * 2 + 123);
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 300) & 0xff);
    path = dir.filePath(QStringLiteral("qorvi_1376.deb"));
    write(bytes);
  }
  void write(const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
  }

  QTemporaryDir dir;
  QByteArray bytes;
  QString path;
  PKey publisher{EVP_RSA_gen(2048), EVP_PKEY_free};
  PKey other{EVP_RSA_gen(2048), EVP_PKEY_free};
};

TEST_F(PackageSignatureTest, StreamedCheckAgreesWithOneShotSignature) {
  const QByteArray sig = oneShotSign(publisher.get(), bytes);
  EXPECT_TRUE(PackageSignature::verifyFile(path, sig, pem(publisher.get(), false)).ok());

  auto signedHere = PackageSignature::signFile(path, pem(publisher.get(), true));
  ASSERT_TRUE(signedHere.ok());
  EXPECT_TRUE(PackageSignature::verifyFile(path, signedHere.value(), pem(publisher.get(), false)).ok());
}

TEST_F(PackageSignatureTest, EveryMismatchFails) {
  const QByteArray sig = oneShotSign(publisher.get(), bytes);
  const QString key = pem(publisher.get(), false);

  EXPECT_FALSE(PackageSignature::verifyFile(path, sig, pem(other.get(), false)).ok()) << "another publisher";
  QByteArray badSig = sig;
  badSig[5] = static_cast<char>(badSig[5] ^ 1);
  EXPECT_FALSE(PackageSignature::verifyFile(path, badSig, key).ok()) << "altered signature";
  EXPECT_FALSE(PackageSignature::verifyFile(path, {}, key).ok()) << "no signature";
  EXPECT_FALSE(PackageSignature::verifyFile(dir.filePath("absent.deb"), sig, key).ok()) << "no file";

  auto missing = PackageSignature::verifyFile(path, sig, QString());
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().kind, SecurityError::Kind::missingKey);
  auto garbage = PackageSignature::verifyFile(path, sig, QStringLiteral("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----"));
  ASSERT_FALSE(garbage.ok());
  EXPECT_EQ(garbage.error().kind, SecurityError::Kind::badKey);

  QByteArray changed = bytes;
  changed[changed.size() - 1] = static_cast<char>(changed.back() ^ 0x80);  // last byte, in the final partial chunk
  write(changed);
  EXPECT_FALSE(PackageSignature::verifyFile(path, sig, key).ok()) << "altered file";
}

}  // namespace
