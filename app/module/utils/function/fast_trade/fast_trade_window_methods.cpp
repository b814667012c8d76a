#include "app/module/utils/function/fast_trade/fast_trade_window_methods.h"

#include "app/core/window/window_manager.h"

namespace qorvi::module::function {

QCoro::Task<Json> FastTradeWindowMethods::updateModifyOrder(QString orderId, qint64 windowId) {
  QCoro::Task<Json> sent = window::WindowManager::instance().invokeMethod(
      window::WMethod{kUpdateModifyOrder, kGroup, Json{{"orderId", orderId.toStdString()}}}, windowId);
  co_return co_await std::move(sent);
}

QCoro::Task<Json> FastTradeWindowMethods::updateAssetId(QString symbol, qint64 windowId) {
  QCoro::Task<Json> sent = window::WindowManager::instance().invokeMethod(
      window::WMethod{kUpdateAssetId, kGroup, Json{{"assetId", symbol.toStdString()}}}, windowId);
  co_return co_await std::move(sent);
}

}  // namespace qorvi::module::function
