// The desktop upgrade as the simulator serves it:
//   /sys/pcUpgradeCheck (api)   POST -> the scripted offer (by default
//                               {"upgrade": false}); bodies are recorded as
//                               every request is
//   /app-download/qorvi_1376.deb (web)      the installer package, Range served by the mode
//   /app-download/qorvi_1376.deb.sig (web)  its detached RSA-SHA256 signature by the
//                                           test publisher key
//   /app-download/bad/qorvi_1376.deb(.sig)  the same package, signed by another key
// The publisher's public key goes into the deployment settings
// ("upgradePublisherKey").
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

namespace qorvi::sim {

inline constexpr char kUpgradeCheckPath[] = "/sys/pcUpgradeCheck";
inline constexpr char kUpgradePackagePath[] = "/app-download/qorvi_1376.deb";
inline constexpr char kUpgradeBadPackagePath[] = "/app-download/bad/qorvi_1376.deb";

class UpgradeBook final {
public:
  // How the package answers a request.
  enum class RangeMode {
    honour,             // 206 with Content-Range; 416 "bytes */N" at or past the end
    ignore,             // always the whole package with 200
    dropAfter,          // like honour, but the connection is cut after dropAfterBytes body bytes
    slow,               // like honour, slowChunkBytes every slowEveryMs
    noLength,           // 200, chunked, no Content-Length and no Content-Range
    noLengthWithRange,  // like noLength, with "content-range: bytes 0-(N-1)/N"
  };

  // A fresh publisher key pair (RSA 2048) and a 256 KiB package "1376".
  UpgradeBook();

  void setOffer(const Json& data) { _offer = data; }
  // New bytes, signed again.
  void setPackage(const QByteArray& bytes);
  // downloadBytes(0, size) as the package: whole and ranged answers of the
  // honour and ignore modes are then written as the socket drains (large
  // packages for benchmarks).
  void setGeneratedPackage(qint64 size);
  void setRangeMode(RangeMode mode) { _mode = mode; }
  void setDropAfter(qint64 bytes) { _dropAfter = bytes; }
  void setSlow(int chunkBytes, int everyMs) {
    _slowChunk = chunkBytes;
    _slowEveryMs = everyMs;
  }

  [[nodiscard]] const QByteArray& package() const { return _package; }
  [[nodiscard]] const QByteArray& signature() const { return _signature; }
  [[nodiscard]] QString publisherPublicKeyPem() const { return _publicPem; }
  [[nodiscard]] QByteArray publisherPrivateKeyPem() const { return _privatePem; }

  // webKey: the handler key of a path on the web service.
  void install(QHash<QString, HttpHandler>& handlers, const std::function<QString(const QString&)>& webKey);

private:
  [[nodiscard]] HttpReply servePackage(const RecordedRequest& request) const;

  Json _offer;
  QByteArray _package;
  QByteArray _signature;
  QByteArray _badSignature;
  QByteArray _privatePem;
  QString _publicPem;
  QByteArray _otherPrivatePem;
  bool _generated = false;
  RangeMode _mode = RangeMode::honour;
  qint64 _dropAfter = 0;
  int _slowChunk = 16 * 1024;
  int _slowEveryMs = 20;
};

}  // namespace qorvi::sim
