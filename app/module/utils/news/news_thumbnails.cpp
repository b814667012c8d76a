#include "app/module/utils/news/news_thumbnails.h"

#include "app/widgets/image_loader/image_downloader.h"
#include "async/spawn.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>

namespace qorvi::module::news {

namespace {

// Decoding is bounded as the house icons are: no picture larger than this.
constexpr int kMaxSide = 4096;

}  // namespace

NewsThumbnails& NewsThumbnails::shared() {
  // Lives with the application: arrivals after it are dropped.
  static QPointer<NewsThumbnails> instance;
  if (!instance) {
    instance = new NewsThumbnails;
    if (auto* app = QCoreApplication::instance()) instance->setParent(app);
  }
  return *instance;
}

NewsThumbnails::State NewsThumbnails::state(const QString& url) const {
  if (_files.contains(url)) return State::ready;
  if (_broken.contains(url)) return State::broken;
  return State::loading;
}

NewsThumbnails::State NewsThumbnails::request(const QString& url) {
  const State now = state(url);
  if (now != State::loading || _loading.contains(url)) return now;
  image::ImageDownloader& downloader = image::ImageDownloader::shared();
  if (!image::ImageDownloader::fetchable(url)) {
    _broken.insert(url);
    return State::broken;
  }
  if (const QString cached = downloader.cachePath(url); QFile::exists(cached)) {
    _files.insert(url, cached);
    return State::ready;
  }
  _loading.insert(url);
  QPointer<NewsThumbnails> self(this);
  async::spawn([self, url, &downloader]() -> QCoro::Task<> {
    const image::DownloadResult result = co_await downloader.downSingleFile(url);
    if (!self) co_return;
    self->_loading.remove(url);
    if (result.success) {
      self->_files.insert(url, result.text);
    } else {
      self->_broken.insert(url);
    }
    Q_EMIT self->arrived(url);
  });
  return State::loading;
}

QPixmap NewsThumbnails::picture(const QString& url, QSize box, qreal dpr) const {
  const auto file = _files.constFind(url);
  if (file == _files.cend()) return {};
  const QString key = QStringLiteral("news-thumb:%1:%2x%3@%4").arg(*file).arg(box.width()).arg(box.height()).arg(dpr);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  QImageReader reader(*file);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide) return {};
  const QSize device = box * dpr;
  // Scaled down to fit, never up.
  if (size.width() > device.width() || size.height() > device.height()) {
    reader.setScaledSize(size.scaled(device, Qt::KeepAspectRatio));
  }
  const QImage image = reader.read();
  if (image.isNull()) return {};
  pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(dpr);
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

void NewsThumbnails::paintPlaceholderIcon(QPainter& painter, const QRectF& box, const QColor& colour, bool broken) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal u = box.width() / 34.0;
  const QRectF frame(box.left() + 3 * u, box.top() + 6 * u, 28 * u, 22 * u);
  QPen pen(colour, 2 * u);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  if (broken) {
    // The frame torn along a zigzag.
    QPainterPath left;
    left.moveTo(frame.left() + 15 * u, frame.top());
    left.lineTo(frame.topLeft());
    left.lineTo(frame.bottomLeft());
    left.lineTo(frame.left() + 12 * u, frame.bottom());
    left.lineTo(frame.left() + 15 * u, frame.top() + 14 * u);
    left.lineTo(frame.left() + 11 * u, frame.top() + 8 * u);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(frame.left() + 18 * u, frame.top());
    right.lineTo(frame.topRight());
    right.lineTo(frame.bottomRight());
    right.lineTo(frame.left() + 16 * u, frame.bottom());
    right.lineTo(frame.left() + 19 * u, frame.top() + 14 * u);
    right.lineTo(frame.left() + 15 * u, frame.top() + 8 * u);
    right.closeSubpath();
    painter.drawPath(left);
    painter.drawPath(right);
  } else {
    painter.drawRoundedRect(frame, 2 * u, 2 * u);
    // A hill and the sun, then the magnifier over the corner.
    QPainterPath hill;
    hill.moveTo(frame.left() + 3 * u, frame.bottom() - 3 * u);
    hill.lineTo(frame.left() + 10 * u, frame.top() + 11 * u);
    hill.lineTo(frame.left() + 15 * u, frame.bottom() - 7 * u);
    painter.drawPath(hill);
    painter.drawEllipse(QPointF(frame.left() + 8 * u, frame.top() + 6 * u), 2 * u, 2 * u);
    const QPointF lens(frame.right() - 6 * u, frame.bottom() - 7 * u);
    painter.drawEllipse(lens, 4.5 * u, 4.5 * u);
    painter.drawLine(lens + QPointF(3.3 * u, 3.3 * u), lens + QPointF(7 * u, 7 * u));
  }
  painter.restore();
}

}  // namespace qorvi::module::news
