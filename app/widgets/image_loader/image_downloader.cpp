#include "app/widgets/image_loader/image_downloader.h"

#include "app/widgets/image_loader/path_util.h"
#include "app_core/log/qorv_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace qorvi::image {

namespace {

constexpr int kIconTransferTimeoutMs = 30000;
constexpr int kIconMaxRedirects = 5;

struct IconTransfer {
  std::unique_ptr<QSaveFile> file;
  qint64 received = 0;
  QString failure;
};

}  // namespace

const QSslConfiguration& TlsSetup::get() {
  if (!_made) _made = _make ? _make() : QSslConfiguration::defaultConfiguration();
  return *_made;
}

ImageDownloader::ImageDownloader(QObject* parent)
    : QObject(parent), _nam(std::make_unique<QNetworkAccessManager>()) {}

ImageDownloader::~ImageDownloader() = default;

namespace {
QPointer<ImageDownloader>& sharedDownloader() {
  static QPointer<ImageDownloader> downloader;
  return downloader;
}
}  // namespace

ImageDownloader& ImageDownloader::shared() {
  QPointer<ImageDownloader>& downloader = sharedDownloader();
  if (!downloader) {
    QCoreApplication* app = QCoreApplication::instance();
    downloader = new ImageDownloader(app);
    // Its network objects go while the application object is still whole.
    // The terminal never deletes that object, so post routines never run
    // there: quitting ends the manager's HTTP thread, which would otherwise
    // outlive the process's static data at exit.
    qAddPostRoutine([] { delete sharedDownloader().data(); });
    if (app != nullptr) {
      QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { delete sharedDownloader().data(); });
    }
  }
  return *downloader;
}

void ImageDownloader::configure(Config config) {
  _config = std::move(config);
  sweep();
}

QString ImageDownloader::cacheDir() const {
  if (_config.cacheDir.isEmpty()) return PathUtil::getCacheDir();
  QDir().mkpath(_config.cacheDir);
  return _config.cacheDir;
}

QStringList ImageDownloader::fileRoots() const {
  return _config.fileRoots.isEmpty() ? PathUtil::applicationRoots() : _config.fileRoots;
}

QString ImageDownloader::cachePath(const QString& url) const {
  return QDir(cacheDir()).filePath(PathUtil::getImgFileCacheKey(url));
}

void ImageDownloader::sweep() {
  const QDir dir(cacheDir());
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
    if (!PathUtil::isCacheFileName(name)) QFile::remove(dir.filePath(name));
  }
}

std::optional<QUrl> ImageDownloader::fetchable(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  if (!parsed.isValid() || parsed.scheme() != QLatin1String("https") || parsed.host().isEmpty()) return std::nullopt;
  return parsed;
}

bool ImageDownloader::evict(const QString& url) { return QFile::remove(cachePath(url)); }

QCoro::Task<DownloadResult> ImageDownloader::downSingleFile(QString url) {
  const std::optional<QUrl> target = fetchable(url);
  if (!target) co_return DownloadResult{url, false};
  const QString key = PathUtil::getImgFileCacheKey(url);
  const QString path = QDir(cacheDir()).filePath(key);
  if (QFileInfo::exists(path)) co_return DownloadResult{path, true};
  auto running = _inflight.constFind(key);
  async::SharedFuture<DownloadResult> result;
  if (running != _inflight.constEnd()) {
    result = *running;
  } else {
    async::Completer<DownloadResult> done;
    result = done.future();
    _inflight.insert(key, result);
    start(*target, path, key, done);
  }
  co_return co_await result;
}

void ImageDownloader::start(const QUrl& url, const QString& path, const QString& key,
                            const async::Completer<DownloadResult>& done) {
  QNetworkRequest request(url);
  request.setSslConfiguration(_config.ssl.get());
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(kIconMaxRedirects);
  request.setTransferTimeout(kIconTransferTimeoutMs);
  QNetworkReply* reply = _nam->get(request);
  auto transfer = std::make_shared<IconTransfer>();
  transfer->file = std::make_unique<QSaveFile>(path);
  transfer->file->setDirectWriteFallback(false);
  if (!transfer->file->open(QIODevice::WriteOnly)) transfer->failure = transfer->file->errorString();

  const auto refuse = [reply, transfer](const QString& why) {
    if (!transfer->failure.isEmpty()) return;
    transfer->failure = why;
    reply->abort();
  };
  connect(reply, &QNetworkReply::redirected, reply, [refuse](const QUrl& to) {
    if (to.scheme() != QLatin1String("https")) refuse(QStringLiteral("redirect to %1").arg(to.scheme()));
  });
  connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuse] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > kMaxBodyBytes) refuse(QStringLiteral("body too large"));
  });
  connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, refuse] {
    const QByteArray chunk = reply->readAll();
    if (!transfer->failure.isEmpty()) return;
    transfer->received += chunk.size();
    if (transfer->received > kMaxBodyBytes) {
      refuse(QStringLiteral("body too large"));
      return;
    }
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) return;
    if (transfer->file->write(chunk) != chunk.size()) refuse(transfer->file->errorString());
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, transfer, key, path, done] {
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    DownloadResult result;
    if (!transfer->failure.isEmpty()) {
      result = {transfer->failure, false};
    } else if (reply->error() != QNetworkReply::NoError && status == 200) {
      result = {reply->errorString(), false};  // cut off mid-body
    } else if (status != 200) {
      result = {status > 0 ? QString::number(status) : reply->errorString(), false};
    } else if (reply->url().scheme() != QLatin1String("https")) {
      result = {QStringLiteral("not https"), false};
    } else if (!transfer->file->commit()) {
      result = {transfer->file->errorString(), false};
    } else {
      result = {path, true};
    }
    if (!result.success) {
      transfer->file->cancelWriting();
      transfer->file.reset();  // the temporary file goes with it
      app_core::QORVLog::debug(QStringLiteral("ImageDownloader: %1 failed: %2").arg(reply->url().toDisplayString(), result.text));
    }
    _inflight.remove(key);
    done.complete(result);
  });
}

}  // namespace qorvi::image
