#include "app/module/utils/self_select/news_detail_window.h"

#include "app/core/window/window_manager.h"

namespace qorvi::module::self_select {

namespace {

QCoro::Task<void> open(QString type, QString assetId, QString id, QString stockName) {
  Json arguments{{"type", type.toStdString()},
                 {"assetId", assetId.toStdString()},
                 {"id", id.toStdString()},
                 {"stockName", stockName.toStdString()}};
  QCoro::Task<qint64> opening =
      window::WindowManager::instance().openWindow(type, std::move(arguments), NewsDetailWindow::windowOptions());
  co_await std::move(opening);
}

}  // namespace

window::WindowOptions NewsDetailWindow::windowOptions() {
  window::WindowOptions o;
  o.size = kSize;
  o.minimumSize = kMinimumSize;
  o.resizable = true;
  o.center = true;
  return o;
}

QCoro::Task<void> NewsDetailWindow::show(QString assetId, QString id, QString stockName) {
  return open(kType, std::move(assetId), std::move(id), std::move(stockName));
}

QCoro::Task<void> NoticeDetailWindow::show(QString assetId, QString id, QString stockName) {
  return open(kType, std::move(assetId), std::move(id), std::move(stockName));
}

}  // namespace qorvi::module::self_select
