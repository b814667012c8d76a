#include "simulator/upgrade_routes.h"

#include "simulator/download_routes.h"
#include "simulator/test_pki.h"

#include <QRegularExpression>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace qorvi::sim {

namespace {

QByteArray signBytes(const QByteArray& privatePem, const QByteArray& bytes) {
  BIO* bio = BIO_new_mem_buf(privatePem.constData(), static_cast<int>(privatePem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (key == nullptr) return {};
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  QByteArray out;
  size_t length = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1 &&
      EVP_DigestSign(ctx, nullptr, &length, data, static_cast<size_t>(bytes.size())) == 1) {
    out.resize(static_cast<qsizetype>(length));
    if (EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(out.data()), &length, data,
                       static_cast<size_t>(bytes.size())) == 1) {
      out.resize(static_cast<qsizetype>(length));
    } else {
      out.clear();
    }
  }
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(key);
  return out;
}

QString publicPem(const QByteArray& der) {
  QString pem = QStringLiteral("-----BEGIN PUBLIC KEY-----\n");
  const QByteArray b64 = der.toBase64();
  for (qsizetype at = 0; at < b64.size(); at += 64) pem += QString::fromLatin1(b64.mid(at, 64)) + u'\n';
  return pem + QStringLiteral("-----END PUBLIC KEY-----\n");
}

// Made once per process: every simulator of a test run shares the keys and
// the default package's signatures, so starting one stays cheap.
struct PublisherKeys {
  QByteArray privatePem;
  QString publicPem;
  QByteArray otherPrivatePem;
  QByteArray package;
  QByteArray signature;
  QByteArray badSignature;
};

const PublisherKeys& publisherKeys() {
  static const PublisherKeys keys = [] {
    PublisherKeys k;
    if (auto pair = generateRsaKeyPair(2048, nullptr)) {
      k.privatePem = pair->privateKeyPem;
      k.publicPem = publicPem(pair->publicKeyDer);
    }
    if (auto other = generateRsaKeyPair(2048, nullptr)) k.otherPrivatePem = other->privateKeyPem;
    k.package = downloadBytes(0, 256 * 1024);
    k.signature = signBytes(k.privatePem, k.package);
    k.badSignature = signBytes(k.otherPrivatePem, k.package);
    return k;
  }();
  return keys;
}

}  // namespace

UpgradeBook::UpgradeBook() {
  _offer = Json{{"upgrade", false}};
  const PublisherKeys& keys = publisherKeys();
  _privatePem = keys.privatePem;
  _publicPem = keys.publicPem;
  _otherPrivatePem = keys.otherPrivatePem;
  _package = keys.package;
  _signature = keys.signature;
  _badSignature = keys.badSignature;
}

void UpgradeBook::setGeneratedPackage(qint64 size) {
  setPackage(downloadBytes(0, size));
  _generated = true;
}

void UpgradeBook::setPackage(const QByteArray& bytes) {
  _generated = false;
  _package = bytes;
  _signature = signBytes(_privatePem, bytes);
  _badSignature = signBytes(_otherPrivatePem, bytes);
}

HttpReply UpgradeBook::servePackage(const RecordedRequest& request) const {
  const qint64 total = _package.size();
  if (_mode == RangeMode::noLength || _mode == RangeMode::noLengthWithRange) {
    QList<StreamChunk> chunks;
    for (qsizetype at = 0; at < _package.size(); at += 64 * 1024) chunks.append({_package.mid(at, 64 * 1024), 0});
    HttpReply reply = HttpReply::eventStream(chunks);
    reply.headers = {{"Content-Type", "application/octet-stream"}};
    if (_mode == RangeMode::noLengthWithRange) {
      reply.withHeader("content-range", "bytes 0-" + QByteArray::number(total - 1) + '/' + QByteArray::number(total));
    }
    return reply;
  }
  qint64 from = 0;
  bool ranged = false;
  static const QRegularExpression range(QStringLiteral("^bytes=(\\d+)-$"));
  const auto m = range.match(QString::fromLatin1(request.header("Range")).trimmed());
  if (m.hasMatch() && _mode != RangeMode::ignore) {
    from = m.captured(1).toLongLong();
    ranged = true;
    if (from >= total) {
      return HttpReply::raw(416, {}, "application/octet-stream")
          .withHeader("Content-Range", "bytes */" + QByteArray::number(total));
    }
  }
  HttpReply reply = HttpReply::raw(ranged ? 206 : 200, {}, "application/octet-stream");
  if (_generated && (_mode == RangeMode::honour || _mode == RangeMode::ignore)) {
    reply.generatedBytes = total - from;
    reply.generatedOffset = from;
  } else {
    reply.body = _package.mid(from);
  }
  if (ranged) {
    reply.withHeader("Content-Range", "bytes " + QByteArray::number(from) + '-' + QByteArray::number(total - 1) + '/' +
                                          QByteArray::number(total));
  }
  if (_mode == RangeMode::dropAfter) reply.cutAfter(static_cast<int>(_dropAfter));
  if (_mode == RangeMode::slow) reply.slowBody(_slowChunk, _slowEveryMs);
  return reply;
}

void UpgradeBook::install(QHash<QString, HttpHandler>& handlers, const std::function<QString(const QString&)>& webKey) {
  handlers.insert(QString::fromLatin1(kUpgradeCheckPath), [this](const RecordedRequest&) { return HttpReply::success(_offer); });
  const QString good = QString::fromLatin1(kUpgradePackagePath);
  const QString bad = QString::fromLatin1(kUpgradeBadPackagePath);
  const auto serve = [this](const RecordedRequest& r) { return servePackage(r); };
  handlers.insert(webKey(good), serve);
  handlers.insert(webKey(bad), serve);
  handlers.insert(webKey(good + QStringLiteral(".sig")),
                  [this](const RecordedRequest&) { return HttpReply::raw(200, _signature, "application/octet-stream"); });
  handlers.insert(webKey(bad + QStringLiteral(".sig")),
                  [this](const RecordedRequest&) { return HttpReply::raw(200, _badSignature, "application/octet-stream"); });
}

}  // namespace qorvi::sim
