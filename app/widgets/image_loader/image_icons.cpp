#include "app/widgets/image_loader/image_icons.h"

#include "app/widgets/image_loader/image_downloader.h"
#include "app/widgets/image_loader/path_util.h"
#include "app_theme/svg_icon.h"
#include "async/spawn.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QUrl>

namespace qorvi::image {

namespace {

// The decoded picture's cache key: the file as it is now and the box.
QString iconPixmapKey(const QString& path, QSize box, qreal dpr) {
  const QFileInfo info(path);
  return QStringLiteral("image_loader:%1:%2:%3:%4x%5@%6")
      .arg(path)
      .arg(info.lastModified().toMSecsSinceEpoch())
      .arg(info.size())
      .arg(box.width())
      .arg(box.height())
      .arg(dpr);
}

bool iconSizeFits(QImageReader& reader) {
  const QSize declared = reader.size();
  return declared.isValid() && declared.width() <= BaseIcon::kMaxBitmapSide &&
         declared.height() <= BaseIcon::kMaxBitmapSide;
}

}  // namespace

BaseIcon::BaseIcon(Kind kind, QString source, int width, int height, QWidget* parent)
    : QWidget(parent), _kind(kind), _source(std::move(source)), _box(width, height) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  load();
}

BaseIcon::~BaseIcon() = default;

core::AssetType BaseIcon::assetTypeOf(const QString& source) {
  const QUrl url(source, QUrl::StrictMode);
  if (!url.isValid()) return core::AssetType::unknown;
  const QString scheme = url.scheme();
  if (scheme == QLatin1String("assets")) return core::AssetType::asset;
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return core::AssetType::network;
  if (scheme == QLatin1String("file")) return core::AssetType::file;
  return core::AssetType::unknown;
}

QString BaseIcon::assetPathOf(const QString& source) {
  const QUrl url(source, QUrl::StrictMode);
  if (!url.isValid()) return source;
  return url.host() + url.path();
}

core::AssetType BaseIcon::assetType() const { return assetTypeOf(_source); }
QString BaseIcon::assetPath() const { return assetPathOf(_source); }

QSize BaseIcon::sizeHint() const { return _ready ? _box : QSize(0, 0); }

void BaseIcon::load() {
  // No runtime for the animation format is packaged: always the empty box.
  if (_kind == Kind::riv) return settle(false);
  switch (assetType()) {
    case core::AssetType::asset:
      return showFile(theme::assetFile(assetPath()));
    case core::AssetType::file: {
      const QString inside =
          PathUtil::insideRoots(QUrl(_source).toLocalFile(), ImageDownloader::shared().fileRoots());
      return inside.isEmpty() ? settle(false) : showFile(inside);
    }
    case core::AssetType::network:
      async::spawn([alive = QPointer<BaseIcon>(this), source = _source]() -> QCoro::Task<void> {
        QCoro::Task<DownloadResult> download = ImageDownloader::shared().downSingleFile(source);
        const DownloadResult result = co_await std::move(download);
        if (!alive) co_return;
        if (result.success) {
          alive->showFile(result.text);
        } else {
          alive->settle(false);
        }
      });
      return;
    case core::AssetType::unknown:
      return settle(false);
  }
}

void BaseIcon::showFile(const QString& path) {
  const bool ok = _kind == Kind::svg ? showSvg(path) : showBitmap(path);
  if (ok) _file = path;
  settle(ok);
}

bool BaseIcon::showBitmap(const QString& path) {
  const qreal dpr = devicePixelRatioF();
  const QString key = iconPixmapKey(path, _box, dpr);
  if (QPixmapCache::find(key, &_pixmap)) return true;
  QImageReader reader(path);
  reader.setAllocationLimit(kAllocationLimitMb);
  if (!iconSizeFits(reader)) return false;
  if (reader.supportsAnimation() && reader.imageCount() > 1) {
    _movie = new QMovie(path, QByteArray(), this);
    _movie->setScaledSize(_box * dpr);
    connect(_movie, &QMovie::frameChanged, this, [this] { update(); });
    if (isVisible()) _movie->start();
    return _movie->isValid();
  }
  reader.setScaledSize(_box * dpr);
  QImage image = reader.read();
  if (image.isNull()) return false;
  _pixmap = QPixmap::fromImage(std::move(image));
  _pixmap.setDevicePixelRatio(dpr);
  QPixmapCache::insert(key, _pixmap);
  return true;
}

bool BaseIcon::showSvg(const QString& path) {
  const qreal dpr = devicePixelRatioF();
  const QString key = iconPixmapKey(path, _box, dpr);
  if (QPixmapCache::find(key, &_pixmap)) return true;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSvgBytes) return false;
  QSvgRenderer renderer(file.read(kMaxSvgBytes));
  if (!renderer.isValid()) return false;
  QPixmap pixmap(_box * dpr);
  pixmap.fill(Qt::transparent);
  {
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Contained and centred.
    QSizeF size = renderer.defaultSize().isEmpty() ? QSizeF(_box) : QSizeF(renderer.defaultSize());
    size.scale(QSizeF(_box * dpr), Qt::KeepAspectRatio);
    const QPointF at((pixmap.width() - size.width()) / 2, (pixmap.height() - size.height()) / 2);
    renderer.render(&p, QRectF(at, size));
  }
  pixmap.setDevicePixelRatio(dpr);
  _pixmap = pixmap;
  QPixmapCache::insert(key, _pixmap);
  return true;
}

void BaseIcon::settle(bool ready) {
  _ready = ready;
  _settled = true;
  setFixedSize(sizeHint());
  update();
  Q_EMIT settled(ready);
}

void BaseIcon::paintEvent(QPaintEvent*) {
  if (!_ready) return;
  QPainter p(this);
  if (_movie) {
    p.drawPixmap(rect(), _movie->currentPixmap());
  } else if (!_pixmap.isNull()) {
    p.drawPixmap(0, 0, _pixmap);
  }
}

void BaseIcon::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!_movie) return;
  if (_movie->state() == QMovie::Paused) {
    _movie->setPaused(false);
  } else if (_movie->state() == QMovie::NotRunning) {
    _movie->start();
  }
}

void BaseIcon::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (_movie) _movie->setPaused(true);
}

}  // namespace qorvi::image
