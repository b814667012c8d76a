// Downloads web icons once into the on-disk cache and finds them there
// afterwards. Only https addresses with a host are fetched (and redirected
// only to https); anything else fails without a request. Each download
// writes a temporary file of its own beside the cache file and renames it
// atomically after a complete 200 answer; a failure leaves nothing behind.
// Requests for one address share one download. Bodies over 5 MiB are
// refused. The downloader has its own network access manager (no session
// headers ever travel with an icon) with the TLS set-up the composition root
// hands in, made at the first download (reading the system's CA list takes a
// while, and a window can show long before it needs an icon); it uses the
// application proxy.
#pragma once

#include "async/completer.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QUrl;

namespace qorvi::image {

// A TLS set-up given as it is or as a way to make it; made once, when first asked.
class TlsSetup {
public:
  TlsSetup() = default;  // the default configuration
  TlsSetup(QSslConfiguration fixed) : _made(std::move(fixed)) {}
  TlsSetup(std::function<QSslConfiguration()> make) : _make(std::move(make)) {}

  [[nodiscard]] bool isMade() const { return _made.has_value(); }
  [[nodiscard]] const QSslConfiguration& get();

private:
  std::function<QSslConfiguration()> _make;
  std::optional<QSslConfiguration> _made;
};

struct DownloadResult {
  // The cached file on success; else the status code, the error or the source.
  QString text;
  bool success = false;
};

class ImageDownloader final : public QObject {
  Q_OBJECT

public:
  static constexpr qint64 kMaxBodyBytes = 5 * 1024 * 1024;

  struct Config {
    TlsSetup ssl;
    // Empty: PathUtil::getCacheDir().
    QString cacheDir;
    // The folders a file source may name; empty: PathUtil::applicationRoots().
    QStringList fileRoots;
  };

  explicit ImageDownloader(QObject* parent = nullptr);
  ~ImageDownloader() override;

  // The engine's downloader; it goes with the application object.
  [[nodiscard]] static ImageDownloader& shared();

  // Takes the TLS set-up and folders and sweeps the leftovers of downloads an
  // earlier run did not finish.
  void configure(Config config);
  [[nodiscard]] QString cacheDir() const;
  [[nodiscard]] QStringList fileRoots() const;
  [[nodiscard]] QString cachePath(const QString& url) const;
  // Whether the TLS set-up has been made (only a download makes it).
  [[nodiscard]] bool isTlsMade() const { return _config.ssl.isMade(); }

  // Never fails: a failure is a result.
  QCoro::Task<DownloadResult> downSingleFile(QString url);
  // Forgets the cached picture of `url` (a changed avatar); true when a file went.
  bool evict(const QString& url);

  // The address when it may be fetched: https with a host.
  [[nodiscard]] static std::optional<QUrl> fetchable(const QString& url);
  [[nodiscard]] int downloadsInFlight() const { return static_cast<int>(_inflight.size()); }

private:
  void start(const QUrl& url, const QString& path, const QString& key, const async::Completer<DownloadResult>& done);
  void sweep();

  Config _config;
  std::unique_ptr<QNetworkAccessManager> _nam;
  QHash<QString, async::SharedFuture<DownloadResult>> _inflight;
};

}  // namespace qorvi::image
