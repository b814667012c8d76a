#include "simulator/test_pki.h"

#include <QSslKey>
#include <map>
#include <mutex>
#include <utility>
#include <memory>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace qorvi::sim {

namespace {

struct Free {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(X509* p) const { X509_free(p); }
  void operator()(BIO* p) const { BIO_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Cert = std::unique_ptr<X509, Free>;
using Bio = std::unique_ptr<BIO, Free>;

QString opensslError(const char* what) {
  char buf[256] = {};
  ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
  return QStringLiteral("%1: %2").arg(QLatin1String(what), QLatin1String(buf));
}

QByteArray bioBytes(BIO* bio) {
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  return QByteArray(data, n);
}

QByteArray keyPem(EVP_PKEY* key) {
  Bio bio(BIO_new(BIO_s_mem()));
  PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
  return bioBytes(bio.get());
}

QByteArray certPem(X509* cert) {
  Bio bio(BIO_new(BIO_s_mem()));
  PEM_write_bio_X509(bio.get(), cert);
  return bioBytes(bio.get());
}

bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) {
    return false;
  }
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// The loopback addresses, and the host names the page tests map to them
// (QTWEBENGINE_CHROMIUM_FLAGS' --host-resolver-rules): the broker's test
// domains with their sub-domains and ".hk" form, and look-alikes of them.
constexpr char kServerNames[] =
    "IP:127.0.0.1,IP:::1,DNS:localhost,DNS:broker.qorvi.test,"
    "DNS:qorviapp.test,DNS:*.qorviapp.test,DNS:qorvigroup.test,DNS:*.qorvigroup.test,"
    "DNS:qorvigroup.test.hk,DNS:*.qorvigroup.test.hk,DNS:evil-qorvigroup.test,DNS:evilqorvigroup.test,"
    "DNS:qorvigroup.test.evil.test,DNS:evil.test,DNS:*.evil.test,DNS:files.other.test";

Cert makeCert(EVP_PKEY* subjectKey, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool ca,
              QString* error) {
  Cert cert(X509_new());
  X509_set_version(cert.get(), 2);
  const QByteArray serial = randomBytes(16).toHex();
  BIGNUM* bn = nullptr;
  BN_hex2bn(&bn, serial.constData());
  BN_set_negative(bn, 0);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 3600);
  X509_set_pubkey(cert.get(), subjectKey);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Qorvi simulator"), -1,
                             -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509* signer = issuer ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  bool ok = addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
  if (ca) {
    ok = ok && addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0") &&
         addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    ok = ok && addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always") &&
         addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
         addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature") &&
         addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
         addExtension(cert.get(), signer, NID_subject_alt_name, kServerNames);
  }
  if (!ok || X509_sign(cert.get(), issuerKey, EVP_sha256()) <= 0) {
    *error = opensslError("signing a test certificate");
    return nullptr;
  }
  return cert;
}

}  // namespace

QByteArray randomBytes(int count) {
  QByteArray out(count, Qt::Uninitialized);
  if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), count) != 1) {
    qFatal("no secure random source");
  }
  return out;
}

std::optional<TestPki> TestPki::generate(QString* error) {
  QString ignored;
  if (!error) {
    error = &ignored;
  }
  Key caKey(EVP_EC_gen("P-256"));
  Key serverKey(EVP_EC_gen("P-256"));
  if (!caKey || !serverKey) {
    *error = opensslError("generating test keys");
    return std::nullopt;
  }
  const QByteArray caName = "Qorvi Simulator Test CA " + randomBytes(4).toHex();
  Cert ca = makeCert(caKey.get(), caName.constData(), nullptr, caKey.get(), true, error);
  if (!ca) {
    return std::nullopt;
  }
  Cert server = makeCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), false, error);
  if (!server) {
    return std::nullopt;
  }
  return TestPki{certPem(ca.get()), keyPem(caKey.get()), certPem(server.get()), keyPem(serverKey.get())};
}

QSslCertificate TestPki::caCertificate() const { return QSslCertificate(caCertPem, QSsl::Pem); }

QSslConfiguration TestPki::serverConfiguration() const {
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.setLocalCertificateChain({QSslCertificate(serverCertPem, QSsl::Pem), caCertificate()});
  config.setPrivateKey(QSslKey(serverKeyPem, QSsl::Ec, QSsl::Pem));
  config.setPeerVerifyMode(QSslSocket::VerifyNone);
  return config;
}

std::optional<RsaKeyPair> generateRsaKeyPair(int bits, QString* error) {
  Key key(EVP_RSA_gen(static_cast<unsigned>(bits)));
  if (!key) {
    if (error) {
      *error = opensslError("generating an RSA key");
    }
    return std::nullopt;
  }
  RsaKeyPair pair;
  pair.privateKeyPem = keyPem(key.get());
  const int n = i2d_PUBKEY(key.get(), nullptr);
  pair.publicKeyDer.resize(n);
  auto* out = reinterpret_cast<unsigned char*>(pair.publicKeyDer.data());
  i2d_PUBKEY(key.get(), &out);
  return pair;
}

std::optional<RsaKeyPair> processRsaKeyPair(int bits, int slot, QString* error) {
  static std::mutex guard;
  static std::map<std::pair<int, int>, RsaKeyPair> drawn;
  const std::lock_guard<std::mutex> lock(guard);
  const auto key = std::make_pair(bits, slot);
  if (const auto it = drawn.find(key); it != drawn.end()) return it->second;
  std::optional<RsaKeyPair> pair = generateRsaKeyPair(bits, error);
  if (pair) drawn.emplace(key, *pair);
  return pair;
}

}  // namespace qorvi::sim
