// Signing, digests and password encryption against known answers and an
// independent OpenSSL verifier/decrypter.
#include "security/app_signer.h"
#include "security/header_signature.h"
#include "security/secrets.h"
#include "security/security_tools.h"
#include "security/security_utils.h"

#include <gtest/gtest.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

using namespace qorvi::security;

namespace {

constexpr char kKeySalt[] = "k3y-S@lt-0123456789A";          // 20 characters
constexpr char kMessageSalt[] = "m3ssage-S@lt-0123456789ABCD";  // 27 characters

using PKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

PKey generateRsa(unsigned bits) { return PKey(EVP_RSA_gen(bits), EVP_PKEY_free); }

QString privateBody(EVP_PKEY* key) {
  PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key);
  unsigned char* der = nullptr;
  const int len = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
  QByteArray bytes(reinterpret_cast<const char*>(der), len);
  OPENSSL_free(der);
  PKCS8_PRIV_KEY_INFO_free(info);
  return QString::fromLatin1(bytes.toBase64());
}

QString publicBody(EVP_PKEY* key) {
  unsigned char* der = nullptr;
  const int len = i2d_PUBKEY(key, &der);
  QByteArray bytes(reinterpret_cast<const char*>(der), len);
  OPENSSL_free(der);
  return QString::fromLatin1(bytes.toBase64());
}

bool verify(EVP_PKEY* key, const QByteArray& text, const QString& signatureBase64) {
  const QByteArray signature = QByteArray::fromBase64(signatureBase64.toLatin1());
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1 &&
            EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.constData()),
                             static_cast<size_t>(signature.size()),
                             reinterpret_cast<const unsigned char*>(text.constData()),
                             static_cast<size_t>(text.size())) == 1;
  EVP_MD_CTX_free(ctx);
  return ok;
}

QByteArray decryptBlock(EVP_PKEY* key, QByteArrayView block) {
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
  EVP_PKEY_decrypt_init(ctx);
  EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
  QByteArray out(256, Qt::Uninitialized);
  size_t len = static_cast<size_t>(out.size());
  const bool ok = EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                                   reinterpret_cast<const unsigned char*>(block.data()),
                                   static_cast<size_t>(block.size())) == 1;
  EVP_PKEY_CTX_free(ctx);
  return ok ? out.first(static_cast<qsizetype>(len)) : QByteArray();
}

class SecretsScope {
public:
  explicit SecretsScope(SecuritySecrets s) {
    setSecretsSource([s] { return s; });
  }
  ~SecretsScope() { setSecretsSource({}); }
};

}  // namespace

TEST(SecurityUtils, DigestsAndPemWrapping) {
  EXPECT_EQ(SecurityUtils::createSha256(QString()), QString());
  EXPECT_EQ(SecurityUtils::createSha256(QStringLiteral("null")), QString());
  EXPECT_EQ(SecurityUtils::createSha256(QStringLiteral("abc")),
            QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
  // UTF-8 bytes, not UTF-16.
  EXPECT_EQ(SecurityUtils::createSha256(QString::fromUtf8(R"({"name":"港股"})")),
            QStringLiteral("296f56344f82f3053aebad22540e1097637dc92108c3594bbe70efdd75bfcdaf"));
  EXPECT_EQ(SecurityUtils::md5String(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));

  EXPECT_EQ(SecurityUtils::privateKeyContent(QStringLiteral("QUJD")),
            QStringLiteral("-----BEGIN PRIVATE KEY-----\nQUJD\n-----END PRIVATE KEY-----"));
  EXPECT_EQ(SecurityUtils::publicKeyContent(), QString());  // nothing installed
  const SecretsScope scope({{}, {}, QStringLiteral("UFVC")});
  EXPECT_EQ(SecurityUtils::publicKeyContent(), QStringLiteral("-----BEGIN PUBLIC KEY-----\nUFVC\n-----END PUBLIC KEY-----"));
}

TEST(SecurityTools, SaltedHashMatchesKnownAnswers) {
  const SecretsScope scope({QString::fromLatin1(kKeySalt), QString::fromLatin1(kMessageSalt), {}});
  // MD5(message ‖ message salt ‖ MD5raw(key ‖ key salt)), computed independently.
  EXPECT_EQ(SecurityTools::instance().hash("abc", "50"), QStringLiteral("c30dc8d2695137232af42747883f58a9"));
  EXPECT_EQ(AppSigner::hash2(QStringLiteral("50"), QString::fromUtf8(R"({"name":"港股","price":100.0})").toUtf8(),
                             QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("1700000000123")),
            QStringLiteral("76ce13eebc98390a5bf86ee71416dbde"));
  // No body and no application type.
  EXPECT_EQ(AppSigner::hash2(QString(), QByteArrayView(), QStringLiteral("rid"), QStringLiteral("1700000000123")),
            QStringLiteral("fb33d53f1eaff3db42815dc55165be4c"));
}

TEST(HeaderSignature, CanonicalStringInFixedOrderUnescaped) {
  HeaderSignature s;
  s.body = QStringLiteral("ab12");
  s.method = QStringLiteral("POST");
  s.path = QStringLiteral("/account/newOrder/v3");
  s.xDeviceType = QStringLiteral("0");
  s.xDeviceCode = QStringLiteral("dev=&code");
  s.xRequestId = QStringLiteral("rid");
  s.xUserSession = QStringLiteral("us");
  s.xTradeSession = QStringLiteral("ts");
  s.xTimestamp = 1700000000123;
  EXPECT_EQ(s.toUrlString(), QStringLiteral("body=ab12&method=POST&path=/account/newOrder/v3&x-device-code=dev=&code"
                                            "&x-device-type=0&x-request-id=rid&x-secure-version=1A"
                                            "&x-timestamp=1700000000123&x-trade-session=ts&x-user-session=us"));
  const HeaderSignature empty{{}, QStringLiteral("GET"), QStringLiteral("/p"), QStringLiteral("0"), QStringLiteral("d")};
  EXPECT_TRUE(empty.toUrlString().startsWith(QStringLiteral("body=&method=GET&")));
  EXPECT_TRUE(empty.toUrlString().endsWith(QStringLiteral("&x-trade-session=&x-user-session=")));
}

TEST(SecurityTools, SignaturesVerifyWithTheKeysPublicHalf) {
  const PKey key = generateRsa(2048);
  ASSERT_TRUE(key);
  HeaderSignature s{QStringLiteral("e3b0"), QStringLiteral("POST"), QString::fromUtf8("/路径"), QStringLiteral("0"),
                    QStringLiteral("device"), QStringLiteral("rid"), QStringLiteral("us"), QString(), 42};
  const auto signature = AppSigner::sign(s, privateBody(key.get()));
  ASSERT_TRUE(signature) << signature.error().message.toStdString();
  EXPECT_EQ(QByteArray::fromBase64(signature->toLatin1()).size(), 256);
  EXPECT_TRUE(verify(key.get(), s.toUrlString().toUtf8(), *signature));
  s.xTimestamp = 43;
  EXPECT_FALSE(verify(key.get(), s.toUrlString().toUtf8(), *signature));
  // PKCS#1 v1.5 is deterministic, and a cached key signs the same.
  EXPECT_EQ(*AppSigner::sign(s, privateBody(key.get())), *AppSigner::sign(s, privateBody(key.get())));
}

TEST(SecurityTools, BadOrMissingKeysFail) {
  const HeaderSignature s{QString(), QStringLiteral("GET"), QStringLiteral("/p")};
  struct Case {
    const char* name;
    QString key;
    SecurityError::Kind kind;
  };
  const PKey key = generateRsa(1024);
  const Case cases[] = {
      {"empty", QString(), SecurityError::Kind::missingKey},
      {"not base64", QStringLiteral("@@not a key@@"), SecurityError::Kind::badKey},
      {"base64 of garbage", QStringLiteral("QUJDREVGR0g="), SecurityError::Kind::badKey},
      {"a public key", publicBody(key.get()), SecurityError::Kind::badKey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = AppSigner::sign(s, c.key);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, c.kind);
    // Asking again gives the same answer (failures are remembered too).
    EXPECT_FALSE(AppSigner::sign(s, c.key));
  }
}

TEST(SecurityTools, EncryptsInChunksOf117Bytes) {
  const PKey key = generateRsa(1024);
  ASSERT_TRUE(key);
  const SecretsScope scope({{}, {}, publicBody(key.get())});
  // 118 UTF-8 bytes: two blocks of 128 bytes.
  const QString text = QString(112, u'a') + QString::fromUtf8("密码");
  ASSERT_EQ(text.toUtf8().size(), 118);
  for (const QString& t : {text, text.left(117)}) {
    const auto encrypted = AppSigner::encrypt(t);
    ASSERT_TRUE(encrypted) << encrypted.error().message.toStdString();
    const QByteArray bytes = QByteArray::fromBase64(encrypted->toLatin1());
    ASSERT_EQ(bytes.size(), t.toUtf8().size() > 117 ? 256 : 128);
    QByteArray plain;
    for (qsizetype at = 0; at < bytes.size(); at += 128) {
      plain += decryptBlock(key.get(), QByteArrayView(bytes).sliced(at, 128));
    }
    EXPECT_EQ(plain, t.toUtf8());
  }
  EXPECT_EQ(*AppSigner::encrypt(QString()), QString());
}

TEST(SecurityTools, EncryptionWithoutAUsableKeyFailsAndNeverGivesTheText) {
  const QString password = QStringLiteral("hunter2");
  {
    const auto r = AppSigner::encrypt(password);  // no key installed
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, SecurityError::Kind::missingKey);
    EXPECT_FALSE(r.error().message.contains(password));
  }
  const SecretsScope scope({{}, {}, QStringLiteral("bm90IGEga2V5")});
  const auto r = AppSigner::encrypt(password);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, SecurityError::Kind::badKey);
  EXPECT_FALSE(r.error().message.contains(password));
  EXPECT_FALSE(AppSigner::encrypt(QString()));  // even an empty text needs the key
}

TEST(SecurityUtils, HmacSha256MatchesKnownAnswers) {
  // RFC 4231 test case 2, and an empty key over empty bytes.
  EXPECT_EQ(SecurityUtils::hmacSha256Hex("Jefe", "what do ya want for nothing?"),
            QStringLiteral("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
  EXPECT_EQ(SecurityUtils::hmacSha256Hex({}, {}),
            QStringLiteral("b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"));
}
