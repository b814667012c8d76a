// Downloads the installer package into the downloads folder, resumably and
// without ever corrupting it: bytes go into "<name>.part", which becomes
// "<name>" only once complete. Only https URLs of a ".deb" are fetched; no
// session header is sent. Events arrive on the calling thread.
//
// A resumed request asks "Range: bytes=<part length>-"; the answer decides:
//   206  appended only when its Content-Range starts at the part's length
//        (else an error, the part kept);
//   200  the whole body: the part starts again from byte 0;
//   416 "bytes */N"  a part of length N is complete; any other part is
//        deleted and the download starts again from byte 0, once.
// Cancelling deletes the part; an error keeps it for the next attempt.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include <QNetworkReply>

namespace qorvi::upgrade {

class AppPackageDownloader final : public QObject {
  Q_OBJECT

public:
  // Progress is reported at most this often (plus the last value).
  static constexpr int kProgressIntervalMs = 17;

  explicit AppPackageDownloader(QObject* parent = nullptr);
  ~AppPackageDownloader() override;

  // An https URL whose path ends in ".deb" (also the rule for its ".sig").
  [[nodiscard]] static bool isUsableUrl(const QUrl& url);
  // The user's downloads folder; tests point it elsewhere.
  [[nodiscard]] static QString downloadFolder();
  static void setDownloadFolderForTesting(const QString& folder);

  void download(const QString& url, const QString& fileName, std::function<void()> onCancel,
                std::function<void(const QString& error)> onError, std::function<void(double percent)> onProgress,
                std::function<void(const QString& path)> onComplete);
  void cancel();
  [[nodiscard]] bool isRunning() const { return _reply != nullptr; }

private:
  void start(bool mayRestart);
  void onHeaders();
  void onReadyRead();
  void onFinished();
  void fail(const QString& error);
  void reportProgress(bool force);
  void finishReply();

  QUrl _url;
  QString _path;
  QString _partPath;
  QFile _part;
  QPointer<QNetworkReply> _reply;
  bool _headersSeen = false;
  bool _accepting = false;
  bool _mayRestart = true;
  qint64 _resumeFrom = 0;
  qint64 _total = -1;
  qint64 _received = 0;  // bytes in the part
  QElapsedTimer _sinceProgress;
  std::function<void()> _onCancel;
  std::function<void(const QString&)> _onError;
  std::function<void(double)> _onProgress;
  std::function<void(const QString&)> _onComplete;
};

}  // namespace qorvi::upgrade
