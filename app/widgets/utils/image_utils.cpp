#include "app/widgets/utils/image_utils.h"

#include "async/completer.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QPixmapCache>
#include <QThreadPool>

namespace qorvi::ui {

QCoro::Task<Expected<QImage, QString>> ImageUtils::decodeImage(QString file) {
  using Result = Expected<QImage, QString>;
  async::Completer<Result> done;
  async::SharedFuture<Result> future = done.future();
  QObject* home = QCoreApplication::instance();
  QThreadPool::globalInstance()->start([file, done, home] {
    QImageReader reader(file);
    // A header may claim any size: refuse what no screen needs before
    // allocating it.
    reader.setAllocationLimit(ImageUtils::kAllocationLimitMb);
    const QSize declared = reader.size();
    Result result;
    if (declared.width() > ImageUtils::kMaxSide || declared.height() > ImageUtils::kMaxSide) {
      result = Result(QStringLiteral("image of %1 × %2 refused").arg(declared.width()).arg(declared.height()));
    } else {
      QImage image = reader.read();
      result = image.isNull() ? Result(reader.errorString()) : Result(std::move(image));
    }
    // Completed on the UI thread, where the awaiting task lives.
    QMetaObject::invokeMethod(home, [done, result] { done.complete(result); }, Qt::QueuedConnection);
  });
  Result result = co_await future;
  // The next show reads it afresh.
  QPixmapCache::remove(file);
  co_return result;
}

}  // namespace qorvi::ui
