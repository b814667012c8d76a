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
//
// The UI thread only hands the received chunks on: the disk writes, the final
// rename included, run on the part writer's thread, and reading pauses while
// the writer is far behind. Progress is coalesced to the latest value at most
// once a frame.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include <QNetworkReply>

namespace qorvi::upgrade {

class PackagePartWriter;

class AppPackageDownloader final : public QObject {
  Q_OBJECT

public:
  // Progress is reported at most this often (plus the last value): at most
  // 60 a second.
  static constexpr int kProgressIntervalMs = 17;
  // What the network side may hold for us before it stops reading.
  static constexpr qint64 kReadBufferBytes = 1LL << 20;

  // What the UI thread spent on the last download (benchmarks).
  struct Figures {
    qint64 chunks = 0;             // chunks handed on
    qint64 worstHandlerNs = 0;     // longest single UI-thread handler, wall clock
    qint64 worstHandlerCpuNs = 0;  // the same in thread CPU time: without the
                                   // time the scheduler gave to others
    int progressReports = 0;
  };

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
  [[nodiscard]] bool isRunning() const { return _reply != nullptr || _finishing; }
  [[nodiscard]] const Figures& figures() const { return _figures; }

private:
  void start(bool mayRestart);
  void onHeaders();
  void onReadyRead();
  void onFinished();
  void readChunks(bool evenIfBackedUp);
  void settle(const QString& error, bool complete);
  void fail(const QString& error);
  void reportProgress(bool force);
  void emitProgress();
  void finishReply();
  struct HandlerClock {
    QElapsedTimer wall;
    qint64 cpuNs = 0;
  };
  [[nodiscard]] static HandlerClock startHandler();
  void timeHandler(const HandlerClock& started);

  QUrl _url;
  QString _path;
  QString _partPath;
  std::unique_ptr<PackagePartWriter> _writer;
  quint64 _attempt = 0;  // writer outcomes of an earlier attempt are stale
  QPointer<QNetworkReply> _reply;
  bool _headersSeen = false;
  bool _accepting = false;
  bool _finishing = false;  // the reply is done, the writer is not yet
  bool _mayRestart = true;
  qint64 _resumeFrom = 0;
  qint64 _total = -1;
  qint64 _received = 0;  // bytes in the part
  QElapsedTimer _sinceProgress;
  QTimer _progressTimer;
  Figures _figures;
  std::function<void()> _onCancel;
  std::function<void(const QString&)> _onError;
  std::function<void(double)> _onProgress;
  std::function<void(const QString&)> _onComplete;
};

}  // namespace qorvi::upgrade
