#include "app/widgets/utils/load_img.h"

#include "app/widgets/image_loader/image_downloader.h"
#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

namespace qorvi::ui {

namespace {

QImage readAsset(const QString& file, QSize size) {
  if (file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    QSvgRenderer renderer(file);
    if (!renderer.isValid()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    renderer.render(&p);
    return image;
  }
  return QImage(file);
}

}  // namespace

LoadImg::LoadImg(QString address, int width, int height, QWidget* parent) : QWidget(parent), _address(std::move(address)) {
  setFixedSize(width, height);
  if (isNetwork(_address)) {
    // Only https is fetched; any other web address shows the placeholder.
    if (image::ImageDownloader::fetchable(_address)) {
      fetch();
    } else {
      showPlaceholder();
    }
    return;
  }
  const QString themed = theme::AppTheme::of(parent).assets(_address);
  QImage image = readAsset(theme::assetFile(themed), size());
  if (image.isNull()) {
    showPlaceholder();
  } else {
    showPicture(std::move(image));
  }
}

void LoadImg::fetch() {
  async::spawn([this, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<image::DownloadResult> downloading = image::ImageDownloader::shared().downSingleFile(_address);
    const image::DownloadResult result = co_await std::move(downloading);
    if (!alive) co_return;
    QImage image = result.success ? QImage(result.text) : QImage();
    if (image.isNull()) {
      showPlaceholder();
    } else {
      showPicture(std::move(image));
    }
  });
}

void LoadImg::showPicture(QImage image) {
  _picture = std::move(image);
  _shown = Shown::picture;
  update();
  Q_EMIT settled();
}

void LoadImg::showPlaceholder() {
  _picture = readAsset(theme::assetFile(QString::fromUtf8(kPlaceholder)), size());
  _shown = Shown::placeholder;
  update();
  Q_EMIT settled();
}

void LoadImg::paintEvent(QPaintEvent*) {
  if (_picture.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Cover: fill the box, crop what overflows, centred.
  const QSizeF scaled = QSizeF(_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
  const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(), scaled.height());
  p.setClipRect(rect());
  p.drawImage(target, _picture);
}

LoadImg* loadImg(QWidget* context, const QString& address, int width, int height) {
  return new LoadImg(address, width, height, context);
}

}  // namespace qorvi::ui
