#include "app/module/utils/function/trade_grey/trade_grey_window_methods.h"

#include "app/core/window/window_manager.h"
#include "app/module/utils/function/trade_grey/trade_grey_method_group.h"
#include "app_core/log/qorv_log.h"

namespace qorvi::module::function {

namespace {

std::optional<QString> textOf(const Json& answer) {
  if (!answer.is_string()) return std::nullopt;
  return QString::fromStdString(answer.get<std::string>());
}

}  // namespace

QCoro::Task<Json> TradeGreyWindowMethods::call(QString name, Json data) {
  try {
    window::WindowManager& manager = window::WindowManager::instance();
    if (!manager.isSubWindow()) {
      // The main window answers itself without a trip through the channel.
      TradeGreyMethodGroup group;
      QCoro::Task<Json> answered = group.onCall(window::kMainWindowId, std::move(name), std::move(data));
      co_return co_await std::move(answered);
    }
    QCoro::Task<Json> asked = manager.invokeMethod(
        window::WMethod{std::move(name), TradeGreyMethodGroup::kGroup, std::move(data)}, window::kMainWindowId);
    co_return co_await std::move(asked);
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("TradeGrey call failed: ") + QString::fromUtf8(e.what()));
    co_return Json(nullptr);
  }
}

QCoro::Task<void> TradeGreyWindowMethods::save(QString key) {
  QCoro::Task<Json> sent = call(QStringLiteral("save"), Json{{"data", key.toStdString()}});
  co_await std::move(sent);
}

QCoro::Task<std::optional<QString>> TradeGreyWindowMethods::read() {
  QCoro::Task<Json> asked = call(QStringLiteral("read"), nullptr);
  co_return textOf(co_await std::move(asked));
}

QCoro::Task<std::optional<QString>> TradeGreyWindowMethods::accountNo() {
  QCoro::Task<Json> asked = call(QStringLiteral("accountNo"), nullptr);
  co_return textOf(co_await std::move(asked));
}

QCoro::Task<Json> TradeGreyWindowMethods::getTipConfig() {
  QCoro::Task<Json> asked = call(QStringLiteral("getTipConfig"), nullptr);
  co_return co_await std::move(asked);
}

QCoro::Task<Json> TradeGreyWindowMethods::updateModifyOrder(QString orderId, qint64 windowId) {
  QCoro::Task<Json> sent = window::WindowManager::instance().invokeMethod(
      window::WMethod{QStringLiteral("updateModifyOrder"), TradeGreyMethodGroup::kGroup,
                      Json{{"orderId", orderId.toStdString()}}},
      windowId);
  co_return co_await std::move(sent);
}

QCoro::Task<Json> TradeGreyWindowMethods::updateAssetId(QString symbol, qint64 windowId) {
  QCoro::Task<Json> sent = window::WindowManager::instance().invokeMethod(
      window::WMethod{QStringLiteral("updateAssetId"), TradeGreyMethodGroup::kGroup,
                      Json{{"assetId", symbol.toStdString()}}},
      windowId);
  co_return co_await std::move(sent);
}

}  // namespace qorvi::module::function
