#include "app/widgets/utils/image_utils.h"

#include "async/completer.h"
#include "utils/bounded_read.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmapCache>
#include <QThreadPool>
#include <algorithm>

namespace qorvi::ui {

namespace {

// `work` on the global pool; its result completes the task on the UI thread,
// where the awaiting task lives.
template <class R, class Work>
QCoro::Task<R> onPool(Work work) {
  async::Completer<R> done;
  async::SharedFuture<R> future = done.future();
  QObject* home = QCoreApplication::instance();
  QThreadPool::globalInstance()->start([work = std::move(work), done, home] {
    R result = work();
    QMetaObject::invokeMethod(home, [done, result] { done.complete(result); }, Qt::QueuedConnection);
  });
  co_return co_await future;
}

// A header may claim any size: refuse what no screen needs before allocating it.
std::optional<QString> refused(QImageReader& reader, int maxSide = ImageUtils::kMaxSide) {
  reader.setAllocationLimit(ImageUtils::kAllocationLimitMb);
  const QSize declared = reader.size();
  if (declared.width() > maxSide || declared.height() > maxSide) {
    return QStringLiteral("image of %1 × %2 refused").arg(declared.width()).arg(declared.height());
  }
  return std::nullopt;
}

// The picture's bytes, read whole but bounded: only a regular file, so a
// FIFO or a device never holds a pool thread.
std::optional<QString> readPicture(const QString& file, QByteArray& bytes) {
  if (file.startsWith(u':')) {
    // A picture built into the program.
    QFile resource(file);
    if (!resource.open(QIODevice::ReadOnly)) return resource.errorString();
    bytes = resource.readAll();
    return std::nullopt;
  }
  auto read = utils::readRegularFile(file, ImageUtils::kMaxFileBytes);
  if (auto* got = std::get_if<QByteArray>(&read)) {
    bytes = std::move(*got);
    return std::nullopt;
  }
  return std::get<utils::ReadFailure>(read).message;
}

}  // namespace

QCoro::Task<Expected<QImage, QString>> ImageUtils::decodeImage(QString file, QSize fitInto, int maxSide) {
  using Result = Expected<QImage, QString>;
  QCoro::Task<Result> decoding = onPool<Result>([file, fitInto, maxSide] {
    QByteArray bytes;
    if (std::optional<QString> why = readPicture(file, bytes)) return Result(*why);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (std::optional<QString> why = refused(reader, std::min(maxSide, kMaxSide))) return Result(*why);
    if (fitInto.isValid() && !fitInto.isEmpty()) {
      // Decoded straight at the size it is shown at, never larger than stored.
      const QSize stored = reader.size();
      if (stored.width() > fitInto.width() || stored.height() > fitInto.height()) {
        reader.setScaledSize(stored.scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
      }
    }
    QImage image = reader.read();
    return image.isNull() ? Result(reader.errorString()) : Result(std::move(image));
  });
  Result result = co_await std::move(decoding);
  // The next show reads it afresh.
  QPixmapCache::remove(file);
  co_return result;
}

Expected<QByteArray, QString> ImageUtils::compressToJpegNow(const QString& file, const JpegOptions& options) {
  using Result = Expected<QByteArray, QString>;
  QByteArray picture;
  if (std::optional<QString> why = readPicture(file, picture)) return Result(*why);
  QBuffer source(&picture);
  source.open(QIODevice::ReadOnly);
  QImageReader reader(&source);
  reader.setAutoTransform(true);
  if (std::optional<QString> why = refused(reader)) return Result(*why);
  const QSize stored = reader.size();
  if (stored.isEmpty()) return Result(reader.errorString());
  // The minimums apply to the picture as shown: a quarter turn swaps its sides.
  const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
  const QSize shown = turned ? stored.transposed() : stored;
  const double scale = std::max(1.0, std::min(double(shown.width()) / std::max(1, options.minWidth),
                                               double(shown.height()) / std::max(1, options.minHeight)));
  if (scale > 1.0) {
    // Decoded straight at the smaller size (JPEG scales while decoding).
    reader.setScaledSize(QSize(std::max(1, int(stored.width() / scale + 0.5)),
                               std::max(1, int(stored.height() / scale + 0.5))));
  }
  const QImage image = reader.read();
  if (image.isNull()) return Result(reader.errorString());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(options.quality);
  if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) return Result(writer.errorString());
  return Result(std::move(bytes));
}

QCoro::Task<Expected<QByteArray, QString>> ImageUtils::compressToJpeg(QString file, JpegOptions options) {
  using Result = Expected<QByteArray, QString>;
  QCoro::Task<Result> compressing = onPool<Result>([file, options] { return compressToJpegNow(file, options); });
  co_return co_await std::move(compressing);
}

}  // namespace qorvi::ui
