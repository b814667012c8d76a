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
    QImage image = reader.read();
    Result result = image.isNull() ? Result(reader.errorString()) : Result(std::move(image));
    // Completed on the UI thread, where the awaiting task lives.
    QMetaObject::invokeMethod(home, [done, result] { done.complete(result); }, Qt::QueuedConnection);
  });
  Result result = co_await future;
  // The next show reads it afresh.
  QPixmapCache::remove(file);
  co_return result;
}

}  // namespace qorvi::ui
