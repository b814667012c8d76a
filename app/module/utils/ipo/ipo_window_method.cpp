#include "app/module/utils/ipo/ipo_window_method.h"

#include "app/core/window/window_manager.h"
#include "app/module/utils/ipo/ipo_window.h"

namespace qorvi::module {

namespace {

QCoro::Task<Json> send(QString name, Json data) {
  window::WindowManager& manager = window::WindowManager::instance();
  QCoro::Task<std::optional<qint64>> found = manager.windowIdFor(IPOWindow::kType);
  const std::optional<qint64> id = co_await std::move(found);
  window::WMethod method{std::move(name), IPOWindowMethod::kGroup, std::move(data)};
  QCoro::Task<Json> answer = manager.invokeMethod(std::move(method), id.value_or(window::kMainWindowId));
  co_return co_await std::move(answer);
}

}  // namespace

Json IPOWindowMethod::centerData(std::optional<int> index) {
  return Json{{"index", index ? Json(*index) : Json()}};
}

Json IPOWindowMethod::applyData(const quote::ipo::AvailableItem& availableItem, const QString& stockCode) {
  return Json{{"stockCode", stockCode.toStdString()}, {"item", availableItem.toJson()}};
}

Json IPOWindowMethod::recordDetailData(const QString& orderNumber, const QString& stockCode,
                                       const QString& stockName) {
  return Json{{"stockCode", stockCode.toStdString()},
              {"orderNumber", orderNumber.toStdString()},
              {"stockName", stockName.toStdString()}};
}

QCoro::Task<Json> IPOWindowMethod::toCenter(std::optional<int> index) {
  QCoro::Task<Json> sent = send(kToCenter, centerData(index));
  co_return co_await std::move(sent);
}

QCoro::Task<Json> IPOWindowMethod::toApply(quote::ipo::AvailableItem availableItem, QString stockCode) {
  Json data = applyData(availableItem, stockCode);
  QCoro::Task<Json> sent = send(kToApply, std::move(data));
  co_return co_await std::move(sent);
}

QCoro::Task<Json> IPOWindowMethod::toRecordDetail(QString orderNumber, QString stockCode, QString stockName) {
  Json data = recordDetailData(orderNumber, stockCode, stockName);
  QCoro::Task<Json> sent = send(kToRecordDetail, std::move(data));
  co_return co_await std::move(sent);
}

}  // namespace qorvi::module
