#include "app/module/main/upgrade/app_package_downloader.h"

#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <optional>

namespace qorvi::upgrade {

namespace {

QString& folderOverride() {
  static QString folder;
  return folder;
}

struct ContentRange {
  qint64 start = -1;
  qint64 total = -1;  // -1: "*" or absent
  bool unsatisfied = false;  // "bytes */N"
};

std::optional<ContentRange> parseContentRange(const QByteArray& value) {
  static const QRegularExpression full(QStringLiteral("^bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)$"));
  static const QRegularExpression star(QStringLiteral("^bytes\\s+\\*/(\\d+)$"));
  const QString text = QString::fromLatin1(value).trimmed();
  if (auto m = full.match(text); m.hasMatch()) {
    ContentRange r;
    r.start = m.captured(1).toLongLong();
    r.total = m.captured(3) == u"*" ? -1 : m.captured(3).toLongLong();
    return r;
  }
  if (auto m = star.match(text); m.hasMatch()) {
    ContentRange r;
    r.total = m.captured(1).toLongLong();
    r.unsatisfied = true;
    return r;
  }
  return std::nullopt;
}

}  // namespace

AppPackageDownloader::AppPackageDownloader(QObject* parent) : QObject(parent) {}

AppPackageDownloader::~AppPackageDownloader() {
  if (_reply) {
    _reply->disconnect(this);
    _reply->abort();
    _reply->deleteLater();
  }
}

bool AppPackageDownloader::isUsableUrl(const QUrl& url) {
  return url.isValid() && !url.host().isEmpty() && url.scheme() == QStringLiteral("https") &&
         url.path().endsWith(QStringLiteral(".deb"));
}

QString AppPackageDownloader::downloadFolder() {
  if (!folderOverride().isEmpty()) return folderOverride();
  return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

void AppPackageDownloader::setDownloadFolderForTesting(const QString& folder) { folderOverride() = folder; }

void AppPackageDownloader::download(const QString& url, const QString& fileName, std::function<void()> onCancel,
                                    std::function<void(const QString&)> onError,
                                    std::function<void(double)> onProgress,
                                    std::function<void(const QString&)> onComplete) {
  if (_reply) return;
  _onCancel = std::move(onCancel);
  _onError = std::move(onError);
  _onProgress = std::move(onProgress);
  _onComplete = std::move(onComplete);
  _url = QUrl(url, QUrl::StrictMode);
  const QString folder = downloadFolder();
  if (!isUsableUrl(_url)) {
    fail(QStringLiteral("unusable download address"));
    return;
  }
  if (folder.isEmpty() || !QDir().mkpath(folder) || fileName.isEmpty() || fileName.contains(u'/')) {
    fail(QStringLiteral("no downloads folder"));
    return;
  }
  _path = QDir(folder).filePath(fileName);
  _partPath = _path + QStringLiteral(".part");
  start(true);
}

void AppPackageDownloader::start(bool mayRestart) {
  _mayRestart = mayRestart;
  _headersSeen = false;
  _accepting = false;
  _total = -1;
  _resumeFrom = QFileInfo(_partPath).exists() ? QFileInfo(_partPath).size() : 0;
  _received = _resumeFrom;
  QNetworkRequest request(_url);
  request.setSslConfiguration(app_core::request::NetworkEngine::tlsConfiguration());
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  // Bytes as they are on the server, so offsets mean what they say.
  request.setRawHeader("Accept-Encoding", "identity");
  if (_resumeFrom > 0) request.setRawHeader("Range", "bytes=" + QByteArray::number(_resumeFrom) + '-');
  _reply = app_core::request::NetworkEngine::manager().get(request);
  _reply->setReadBufferSize(1 << 20);
  connect(_reply, &QNetworkReply::metaDataChanged, this, &AppPackageDownloader::onHeaders);
  connect(_reply, &QNetworkReply::readyRead, this, &AppPackageDownloader::onReadyRead);
  connect(_reply, &QNetworkReply::finished, this, &AppPackageDownloader::onFinished);
  _sinceProgress.start();
}

void AppPackageDownloader::onHeaders() {
  if (_headersSeen || !_reply) return;
  const QVariant statusValue = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!statusValue.isValid()) return;
  const int status = statusValue.toInt();
  if (status >= 300 && status < 400) return;  // a redirect being followed
  _headersSeen = true;
  const QVariant lengthValue = _reply->header(QNetworkRequest::ContentLengthHeader);
  const qint64 length = lengthValue.isValid() ? lengthValue.toLongLong() : -1;
  const std::optional<ContentRange> range = parseContentRange(_reply->rawHeader("Content-Range"));
  // Unbuffered: the reads are large, and what is on disk is what the part holds.
  QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
  if (status == 206) {
    if (!range || range->unsatisfied || range->start != _resumeFrom) {
      fail(QStringLiteral("partial answer does not continue the part"));
      return;
    }
    mode |= QIODevice::Append;
    _received = _resumeFrom;
    _total = length >= 0 ? length + _resumeFrom : range->total;
  } else if (status == 200) {
    // The whole package: never appended to what is there.
    mode |= QIODevice::Truncate;
    _received = 0;
    _total = length >= 0 ? length : (range && !range->unsatisfied ? range->total : -1);
  } else if (status == 416 && _resumeFrom > 0) {
    finishReply();
    if (range && range->unsatisfied && range->total == _resumeFrom) {
      _total = _resumeFrom;
      QFile::remove(_path);
      if (!QFile::rename(_partPath, _path)) {
        fail(QStringLiteral("the package cannot be saved"));
        return;
      }
      reportProgress(true);
      if (auto done = _onComplete) done(_path);
      return;
    }
    QFile::remove(_partPath);
    if (_mayRestart) {
      start(false);
    } else {
      fail(QStringLiteral("range not satisfiable"));
    }
    return;
  } else {
    fail(QStringLiteral("HTTP status ") + QString::number(status));
    return;
  }
  _part.setFileName(_partPath);
  if (!_part.open(mode)) {
    fail(QStringLiteral("the part cannot be written"));
    return;
  }
  _accepting = true;
}

void AppPackageDownloader::onReadyRead() {
  if (!_headersSeen) onHeaders();
  if (!_reply || !_accepting) return;
  const QByteArray bytes = _reply->readAll();
  if (bytes.isEmpty()) return;
  if (_part.write(bytes) != bytes.size()) {
    fail(QStringLiteral("the part cannot be written"));
    return;
  }
  _received += bytes.size();
  reportProgress(false);
}

void AppPackageDownloader::onFinished() {
  if (!_reply) return;
  if (!_headersSeen) onHeaders();
  if (!_reply) return;  // handled with the headers
  onReadyRead();
  if (!_reply) return;
  const bool networkError = _reply->error() != QNetworkReply::NoError;
  const QString errorText = _reply->errorString();
  finishReply();
  _part.close();
  if (networkError) {
    if (auto error = _onError) error(errorText);
    return;
  }
  if (_total >= 0 && _received != _total) {
    if (auto error = _onError) error(QStringLiteral("incomplete package"));
    return;
  }
  QFile::remove(_path);
  if (!QFile::rename(_partPath, _path)) {
    if (auto error = _onError) error(QStringLiteral("the package cannot be saved"));
    return;
  }
  reportProgress(true);
  if (auto done = _onComplete) done(_path);
}

void AppPackageDownloader::reportProgress(bool force) {
  if (_total <= 0 || !_onProgress) return;  // no known total: the bar stays where it is
  if (!force && _sinceProgress.elapsed() < kProgressIntervalMs && _received < _total) return;
  _sinceProgress.restart();
  _onProgress(static_cast<double>(_received) / static_cast<double>(_total) * 100.0);
}

void AppPackageDownloader::finishReply() {
  if (!_reply) return;
  QNetworkReply* reply = _reply;
  _reply = nullptr;
  reply->disconnect(this);
  if (reply->isRunning()) reply->abort();
  reply->deleteLater();
}

void AppPackageDownloader::fail(const QString& error) {
  app_core::QORVLog::warning(QStringLiteral("package download failed: ") + error);
  finishReply();
  _part.close();
  if (auto onError = _onError) onError(error);
}

void AppPackageDownloader::cancel() {
  if (!_reply) return;
  finishReply();
  _part.close();
  QFile::remove(_partPath);
  if (auto onCancel = _onCancel) onCancel();
}

}  // namespace qorvi::upgrade
