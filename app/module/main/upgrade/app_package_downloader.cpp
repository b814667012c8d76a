#include "app/module/main/upgrade/app_package_downloader.h"

#include "app/module/main/upgrade/package_part_writer.h"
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
#include <ctime>
#include <optional>

namespace qorvi::upgrade {

namespace {

QString& folderOverride() {
  static QString folder;
  return folder;
}

qint64 threadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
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

AppPackageDownloader::AppPackageDownloader(QObject* parent) : QObject(parent) {
  _progressTimer.setSingleShot(true);
  connect(&_progressTimer, &QTimer::timeout, this, &AppPackageDownloader::emitProgress);
}

AppPackageDownloader::~AppPackageDownloader() {
  if (_reply) {
    _reply->disconnect(this);
    _reply->abort();
    _reply->deleteLater();
  }
  _writer.reset();  // what is written stays as the part, like an error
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
  if (isRunning()) return;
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
  _figures = {};
  if (!_writer) {
    _writer = std::make_unique<PackagePartWriter>(
        this,
        [this](const QString& error) {
          if (_reply || _finishing) fail(error);
        },
        [this] {
          if (!_reply) return;
          const HandlerClock started = startHandler();
          readChunks(false);
          timeHandler(started);
        });
  }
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
  _reply->setReadBufferSize(kReadBufferBytes);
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
  bool append = false;
  if (status == 206) {
    if (!range || range->unsatisfied || range->start != _resumeFrom) {
      fail(QStringLiteral("partial answer does not continue the part"));
      return;
    }
    append = true;
    _received = _resumeFrom;
    _total = length >= 0 ? length + _resumeFrom : range->total;
  } else if (status == 200) {
    // The whole package: never appended to what is there.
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
  _writer->open(_partPath, append);
  _accepting = true;
}

void AppPackageDownloader::onReadyRead() {
  const HandlerClock started = startHandler();
  if (!_headersSeen) onHeaders();
  readChunks(false);
  timeHandler(started);
}

void AppPackageDownloader::readChunks(bool evenIfBackedUp) {
  while (_reply && _accepting) {
    const qint64 available = _reply->bytesAvailable();
    if (available <= 0) return;
    // A writer far behind: leave the bytes with the reply, whose bounded
    // buffer then stops the network side; the writer calls back once it has
    // caught up.
    if (!evenIfBackedUp && _writer->backedUp()) return;
    // Copied into a pooled buffer: memory that stays mapped, so the copy
    // costs no page faults, and at most a slice per turn of the event loop,
    // so that catching up never stalls it.
    QByteArray buffer = _writer->takeBuffer();
    const qint64 n = _reply->read(buffer.data(), std::min(available, buffer.size()));
    if (n <= 0) return;
    _received += n;
    ++_figures.chunks;
    _writer->write(std::move(buffer), n);
    reportProgress(false);
    if (!evenIfBackedUp && _reply && _reply->bytesAvailable() > 0) {
      QMetaObject::invokeMethod(this, &AppPackageDownloader::onReadyRead, Qt::QueuedConnection);
      return;
    }
  }
}

void AppPackageDownloader::onFinished() {
  if (!_reply) return;
  const HandlerClock started = startHandler();
  if (!_headersSeen) onHeaders();
  if (!_reply) return;  // handled with the headers
  readChunks(true);
  if (!_reply) return;
  const bool networkError = _reply->error() != QNetworkReply::NoError;
  const QString errorText = _reply->errorString();
  const bool accepting = _accepting;
  finishReply();
  if (networkError) {
    settle(errorText, false);
  } else if (!accepting) {
    fail(QStringLiteral("no answer to write"));
  } else if (_total >= 0 && _received != _total) {
    settle(QStringLiteral("incomplete package"), false);
  } else {
    settle({}, true);
  }
  timeHandler(started);
}

// Once every byte is on disk: the part becomes the package, or stays for the
// next attempt.
void AppPackageDownloader::settle(const QString& error, bool complete) {
  _finishing = true;
  const quint64 attempt = _attempt;
  _writer->finish(complete ? _path : QString(), [this, attempt, error, complete](const QString& written) {
    if (attempt != _attempt) return;
    _finishing = false;
    const QString outcome = error.isEmpty() ? written : error;
    if (!outcome.isEmpty()) {
      if (complete) app_core::QORVLog::warning(QStringLiteral("package download failed: ") + outcome);
      if (auto onError = _onError) onError(outcome);
      return;
    }
    reportProgress(true);
    if (auto done = _onComplete) done(_path);
  });
}

void AppPackageDownloader::reportProgress(bool force) {
  if (_total <= 0 || !_onProgress) return;  // no known total: the bar stays where it is
  if (force || _received >= _total || _sinceProgress.elapsed() >= kProgressIntervalMs) {
    emitProgress();
  } else if (!_progressTimer.isActive()) {
    // The latest value goes out when the interval is up, even if no chunk comes then.
    _progressTimer.start(static_cast<int>(kProgressIntervalMs - _sinceProgress.elapsed()));
  }
}

void AppPackageDownloader::emitProgress() {
  _progressTimer.stop();
  if (_total <= 0 || !_onProgress) return;
  _sinceProgress.restart();
  ++_figures.progressReports;
  _onProgress(static_cast<double>(_received) / static_cast<double>(_total) * 100.0);
}

AppPackageDownloader::HandlerClock AppPackageDownloader::startHandler() {
  HandlerClock clock;
  clock.wall.start();
  clock.cpuNs = threadCpuNs();
  return clock;
}

void AppPackageDownloader::timeHandler(const HandlerClock& started) {
  _figures.worstHandlerNs = std::max(_figures.worstHandlerNs, started.wall.nsecsElapsed());
  _figures.worstHandlerCpuNs = std::max(_figures.worstHandlerCpuNs, threadCpuNs() - started.cpuNs);
}

void AppPackageDownloader::finishReply() {
  _progressTimer.stop();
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
  ++_attempt;
  _finishing = false;
  if (_writer) _writer->abandon();
  if (auto onError = _onError) onError(error);
}

void AppPackageDownloader::cancel() {
  if (!isRunning()) return;
  const bool wasFinishing = _finishing;
  finishReply();
  ++_attempt;
  _finishing = false;
  // Waits for the write in hand, so that nothing recreates the part.
  _writer->abandon();
  QFile::remove(_partPath);
  if (wasFinishing) QFile::remove(_path);  // the rename may have happened already
  if (auto onCancel = _onCancel) onCancel();
}

}  // namespace qorvi::upgrade
