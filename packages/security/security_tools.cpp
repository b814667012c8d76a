#include "security/security_tools.h"

#include "security/secrets.h"
#include "security/security_utils.h"

#include <QCryptographicHash>
#include <QHash>
#include <mutex>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace qorvi::security {

namespace {

using PKeyPtr = std::shared_ptr<EVP_PKEY>;

struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct PKeyCtxFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};

enum class KeyKind { privateKey, publicKey };

SecurityError error(SecurityError::Kind kind, const char* message) {
  return SecurityError{kind, QString::fromLatin1(message)};
}

// The DER inside PEM text of the expected marker; empty when the text is not
// such a PEM or its body is not clean base64.
QByteArray pemBody(const QString& pem, KeyKind kind) {
  const QByteArray begin = kind == KeyKind::privateKey ? "-----BEGIN PRIVATE KEY-----" : "-----BEGIN PUBLIC KEY-----";
  const QByteArray end = kind == KeyKind::privateKey ? "-----END PRIVATE KEY-----" : "-----END PUBLIC KEY-----";
  const QByteArray text = pem.toLatin1().trimmed();
  if (!text.startsWith(begin) || !text.endsWith(end)) {
    return {};
  }
  QByteArray body = text.mid(begin.size(), text.size() - begin.size() - end.size());
  body.replace('\n', QByteArray()).replace('\r', QByteArray()).replace(' ', QByteArray()).replace('\t', QByteArray());
  auto decoded = QByteArray::fromBase64Encoding(body, QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? decoded.decoded : QByteArray();
}

PKeyPtr parseKey(const QString& pem, KeyKind kind) {
  const QByteArray der = pemBody(pem, kind);
  if (der.isEmpty()) {
    return {};
  }
  const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
  const auto* const endOfDer = p + der.size();
  EVP_PKEY* key = kind == KeyKind::privateKey ? d2i_AutoPrivateKey(nullptr, &p, static_cast<long>(der.size()))
                                              : d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size()));
  if (key == nullptr) {
    return {};
  }
  PKeyPtr owned(key, EVP_PKEY_free);
  // Trailing bytes or another algorithm: not the key the broker delivers.
  if (p != endOfDer || EVP_PKEY_is_a(key, "RSA") != 1) {
    return {};
  }
  return owned;
}

}  // namespace

// Parsed keys by their PEM text, failures included so a broken key is not
// parsed again and again. Few keys are ever in use (the user's, the accounts',
// the password key); the map is simply emptied when it grows past a bound.
struct SecurityTools::KeyCache {
  static constexpr int kMaxKeys = 32;

  SecurityResult<PKeyPtr> get(const QString& pem, KeyKind kind) {
    if (pem.trimmed().isEmpty()) {
      return error(SecurityError::Kind::missingKey, "no key");
    }
    const QString cacheKey = (kind == KeyKind::privateKey ? u's' : u'p') + pem;
    PKeyPtr key;
    {
      const std::lock_guard lock(mutex);
      if (auto it = keys.constFind(cacheKey); it != keys.constEnd()) {
        key = *it;
        if (!key) {
          return error(SecurityError::Kind::badKey, "the key does not parse as an RSA key");
        }
        return key;
      }
    }
    key = parseKey(pem, kind);
    {
      const std::lock_guard lock(mutex);
      if (keys.size() >= kMaxKeys) {
        keys.clear();
      }
      keys.insert(cacheKey, key);
    }
    if (!key) {
      return error(SecurityError::Kind::badKey, "the key does not parse as an RSA key");
    }
    return key;
  }

  std::mutex mutex;
  QHash<QString, PKeyPtr> keys;
};

SecurityTools::SecurityTools() : _keys(std::make_unique<KeyCache>()) {}
SecurityTools::~SecurityTools() = default;

SecurityTools& SecurityTools::instance() {
  static SecurityTools tools;
  return tools;
}

QString SecurityTools::hash(QByteArrayView message, QByteArrayView key, QByteArrayView keySalt,
                            QByteArrayView messageSalt) {
  QCryptographicHash inner(QCryptographicHash::Md5);
  inner.addData(key);
  inner.addData(keySalt);
  QCryptographicHash outer(QCryptographicHash::Md5);
  outer.addData(message);
  outer.addData(messageSalt);
  outer.addData(inner.resultView());
  return QString::fromLatin1(outer.resultView().toByteArray().toHex());
}

QString SecurityTools::hash(QByteArrayView message, QByteArrayView key) {
  const SecuritySecrets s = currentSecrets();
  return hash(message, key, s.keySalt.toUtf8(), s.messageSalt.toUtf8());
}

SecurityResult<QString> SecurityTools::sign(const QString& privateKeyPem, QByteArrayView text) {
  auto key = _keys->get(privateKeyPem, KeyKind::privateKey);
  if (!key) {
    return key.error();
  }
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key->get()) != 1) {
    return error(SecurityError::Kind::failed, "signing could not start");
  }
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  size_t length = 0;
  if (EVP_DigestSign(ctx.get(), nullptr, &length, data, static_cast<size_t>(text.size())) != 1) {
    return error(SecurityError::Kind::failed, "signing failed");
  }
  QByteArray signature(static_cast<qsizetype>(length), Qt::Uninitialized);
  if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data,
                     static_cast<size_t>(text.size())) != 1) {
    return error(SecurityError::Kind::failed, "signing failed");
  }
  signature.truncate(static_cast<qsizetype>(length));
  return QString::fromLatin1(signature.toBase64());
}

SecurityResult<QString> SecurityTools::encrypt(const QString& publicKeyPem, QByteArrayView text) {
  auto key = _keys->get(publicKeyPem, KeyKind::publicKey);
  if (!key) {
    return key.error();
  }
  std::unique_ptr<EVP_PKEY_CTX, PKeyCtxFree> ctx(EVP_PKEY_CTX_new(key->get(), nullptr));
  if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1) {
    return error(SecurityError::Kind::failed, "encryption could not start");
  }
  QByteArray out;
  for (qsizetype at = 0; at < text.size(); at += kChunkBytes) {
    const QByteArrayView chunk = text.sliced(at, std::min<qsizetype>(kChunkBytes, text.size() - at));
    const auto* data = reinterpret_cast<const unsigned char*>(chunk.data());
    size_t length = 0;
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &length, data, static_cast<size_t>(chunk.size())) != 1) {
      return error(SecurityError::Kind::failed, "encryption failed");
    }
    QByteArray block(static_cast<qsizetype>(length), Qt::Uninitialized);
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(block.data()), &length, data,
                         static_cast<size_t>(chunk.size())) != 1) {
      // A key too small for the chunk size ends here, never as clear text.
      return error(SecurityError::Kind::failed, "encryption failed");
    }
    out += block.first(static_cast<qsizetype>(length));
  }
  return QString::fromLatin1(out.toBase64());
}

void SecurityTools::clearKeyCache() {
  const std::lock_guard lock(_keys->mutex);
  _keys->keys.clear();
}

void SecurityTools::forgetKey(const QString& pem) {
  if (pem.isEmpty()) return;
  const std::lock_guard lock(_keys->mutex);
  // The key as given, and as the signer wraps a bare key body before parsing it.
  const QString wrapped = SecurityUtils::privateKeyContent(pem);
  for (const QString& text : {pem, wrapped}) {
    _keys->keys.remove(u's' + text);
    _keys->keys.remove(u'p' + text);
  }
}

int SecurityTools::cachedKeyCount() const {
  const std::lock_guard lock(_keys->mutex);
  return int(_keys->keys.size());
}

}  // namespace qorvi::security
