#include "app/providers/splash/splash_screen_manager.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/download_client.h"
#include "app_core/log/qorv_log.h"
#include "async/completer.h"
#include "async/race_timeout.h"
#include "clock/clock.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScreen>
#include <QThreadPool>
#include <QUrl>
#include <QWidget>
#include <cmath>
#include <memory>

namespace qorvi::splash {

using app_core::QORVLog;

namespace {

std::unique_ptr<SplashScreenManagerImp>& splashManagerSlot() {
  static std::unique_ptr<SplashScreenManagerImp> manager;
  return manager;
}

SplashScreenManagerImp::Hooks& splashHookSlot() {
  static SplashScreenManagerImp::Hooks hooks;
  return hooks;
}

double defaultWindowWidthPx() {
  const QWidget* widest = nullptr;
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && (!widest || w->width() > widest->width())) widest = w;
  }
  if (widest) return widest->width() * widest->devicePixelRatioF();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    return screen->geometry().width() * screen->devicePixelRatio();
  }
  return 0;
}

constexpr int kFastPngQuality = 90;

// The image as PNG, off the UI thread: a stored PNG (the usual case) is
// taken as it is on disk, since it has just decoded; anything else is encoded
// (a 2880 × 1800 frame takes a few hundred ms).
QCoro::Task<QByteArray> pngBytesOf(QString path, QImage image) {
  async::Completer<QByteArray> done;
  async::SharedFuture<QByteArray> future = done.future();
  QObject* home = QCoreApplication::instance();
  QThreadPool::globalInstance()->start([path = std::move(path), image = std::move(image), done, home] {
    static constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
    QByteArray bytes;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.peek(8) == QByteArray::fromRawData(kPngSignature, 8)) {
      bytes = file.readAll();
    }
    if (bytes.isEmpty()) {
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      // The fastest deflate level: the bytes live in memory for one run only.
      if (!image.save(&buffer, "PNG", kFastPngQuality)) bytes.clear();
    }
    QMetaObject::invokeMethod(home, [done, bytes] { done.complete(bytes); }, Qt::QueuedConnection);
  });
  co_return co_await future;
}

}  // namespace

SplashScreenManagerImp& SplashScreenManagerImp::instance() {
  std::unique_ptr<SplashScreenManagerImp>& manager = splashManagerSlot();
  if (!manager) manager.reset(new SplashScreenManagerImp());
  return *manager;
}

void SplashScreenManagerImp::setHooks(Hooks hooks) { splashHookSlot() = std::move(hooks); }

const SplashScreenManagerImp::Hooks& SplashScreenManagerImp::hooks() { return splashHookSlot(); }

void SplashScreenManagerImp::resetInstance() { splashManagerSlot().reset(); }

SplashScreenManagerImp::SplashScreenManagerImp() {
  _remembered = SplashBox::instance().splashModel();
  _displayModel = _remembered;
  _showSplash = _displayModel && _displayModel->displayTime > 0;
}

void SplashScreenManagerImp::clearImageBytes() {
  if (_imageBytes.isEmpty() && _image.isNull()) return;
  _imageBytes.clear();
  _image = QImage();
  notifyListeners();
}

QCoro::Task<void> SplashScreenManagerImp::updateConfig(std::vector<SplashModel> list) {
  co_await updateConfigWithDownloader(std::move(list), [this](QString img) { return downloadImage(std::move(img)); });
}

QCoro::Task<void> SplashScreenManagerImp::updateConfigWithDownloader(std::vector<SplashModel> list,
                                                                   Downloader downloader) {
  if (list.empty()) {
    SplashBox::instance().setSplashModel(std::nullopt);
    _remembered.reset();
    co_return;
  }
  SplashModel closest = getClosestModel(list);
  if (_remembered && _remembered->operateTime == closest.operateTime) co_return;
  if (closest.img.isEmpty() || !downloader) co_return;
  const QString localPath = co_await downloader(closest.img);
  if (localPath.isEmpty()) co_return;
  closest.localPath = localPath;
  // The running splash stays as it is; the box serves the next start.
  SplashBox::instance().setSplashModel(closest);
}

SplashModel SplashScreenManagerImp::getClosestModel(const std::vector<SplashModel>& list) const {
  const Hooks& h = hooks();
  return closestTo(h.windowWidthPx ? h.windowWidthPx() : defaultWindowWidthPx(), list);
}

SplashModel SplashScreenManagerImp::closestTo(double windowWidthPx, const std::vector<SplashModel>& list) {
  if (list.empty()) return {};
  const SplashModel* choice = &list.front();
  double best = windowWidthPx;
  for (const SplashModel& model : list) {
    const double d = std::abs(windowWidthPx - model.width);
    if (d < best) {
      best = d;
      choice = &model;
    }
  }
  return *choice;
}

QString SplashScreenManagerImp::fileNameFor(const QString& url) {
  return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex()) +
         QStringLiteral(".png");
}

QString SplashScreenManagerImp::documentsDirectory() {
  const Hooks& h = hooks();
  return h.documentsDirectory ? h.documentsDirectory() : AppUtils::documentsDirectory();
}

QString SplashScreenManagerImp::folderPath() {
  return documentsDirectory() + u'/' + QLatin1StringView(kFolder);
}

QString SplashScreenManagerImp::resolveLocalPath(const QString& localPath) {
  const QString name = core::DownloadClient::safeFileName(localPath);
  if (name.isEmpty()) return {};
  return folderPath() + u'/' + name;
}

QCoro::Task<Expected<QImage, QString>> SplashScreenManagerImp::decode(QString file) {
  const Hooks& h = hooks();
  if (!h.decodeImage) co_return Expected<QImage, QString>(QStringLiteral("no image decoder"));
  Expected<QImage, QString> image = co_await h.decodeImage(std::move(file));
  if (image.ok() && (image->width() > kMaxImageSide || image->height() > kMaxImageSide)) {
    co_return Expected<QImage, QString>(QStringLiteral("image larger than %1 pixels a side").arg(kMaxImageSide));
  }
  co_return image;
}

QCoro::Task<QString> SplashScreenManagerImp::downloadImage(QString url) {
  const QString name = fileNameFor(url);
  const QString target = folderPath() + u'/' + name;
  const QString relative = u'/' + QLatin1StringView(kFolder) + u'/' + name;
  if (QFileInfo::exists(target)) {
    // A file that does not decode (an error page kept by an older build, a
    // damaged write) is fetched again rather than reused for ever.
    const Expected<QImage, QString> existing = co_await decode(target);
    if (existing.ok()) co_return relative;
    QORVLog::debug(QStringLiteral("Splash: stored image unreadable, fetching again: ") + existing.error());
    QFile::remove(target);
  }
  if (!core::DownloadClient::fetchable(QUrl(url, QUrl::StrictMode))) {
    QORVLog::debug(QStringLiteral("Splash: only https images are fetched"));
    co_return QString();
  }
  // A name of its own per call: overlapping updates never share a part file.
  const QString partName =
      name + u'.' + QString::number(QRandomGenerator::global()->generate64(), 16) + QStringLiteral(".part");
  const QString part = co_await AppUtils::downloadFileToDocument(url, partName);
  if (part.isEmpty()) co_return QString();
  const Expected<QImage, QString> image = co_await decode(part);
  if (!image.ok()) {
    QORVLog::debug(QStringLiteral("Splash: downloaded image does not decode: ") + image.error());
    QFile::remove(part);
    co_return QString();
  }
  QFile::remove(target);
  if (!QFile::rename(part, target)) {
    QORVLog::debug(QStringLiteral("Splash: could not keep the image as ") + target);
    QFile::remove(part);
    co_return QString();
  }
  co_return relative;
}

QCoro::Task<void> SplashScreenManagerImp::precacheSplashImage() {
  SplashScreenManagerImp& manager = instance();
  if (!manager._showSplash || !manager._displayModel) co_return;
  const QString path = resolveLocalPath(manager._displayModel->localPath);
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    QORVLog::error(QStringLiteral("Splash: image missing: ") + manager._displayModel->localPath);
    co_return;
  }
  const Hooks& h = hooks();
  clock::Clock& clock = h.clock ? *h.clock : clock::defaultClock();
  const std::optional<Expected<QImage, QString>> decoded = co_await async::raceTimeout(decode(path), kDecodeTimeout, clock);
  if (!decoded) {
    QORVLog::error(QStringLiteral("Splash: image decoding timed out"));
    co_return;
  }
  if (!decoded->ok()) {
    QORVLog::error(QStringLiteral("Splash: image does not decode: ") + decoded->error());
    co_return;
  }
  QImage image = decoded->value();
  QByteArray bytes = co_await pngBytesOf(path, image);
  if (bytes.isEmpty()) {
    QORVLog::error(QStringLiteral("Splash: image could not be encoded"));
    co_return;
  }
  // The instance may have been replaced meanwhile (tests): write the live one.
  SplashScreenManagerImp& live = instance();
  live._imageBytes = std::move(bytes);
  live._image = std::move(image);
  live.notifyListeners();
}

}  // namespace qorvi::splash
