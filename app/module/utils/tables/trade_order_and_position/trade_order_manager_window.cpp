#include "app/module/utils/tables/trade_order_and_position/trade_order_manager_window.h"

#include "app_core/log/qorv_log.h"
#include "utils/enum_support.h"

#include <exception>

namespace qorvi::module::tables {

namespace {

QString nameOf(core::PositionOrderIndex index) {
  const std::string_view name = utils::enumName(index);
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QCoro::Task<void> selectIn(qint64 id, QString indexName) {
  try {
    QCoro::Task<Json> answered = TradeOrderSubWindowMethods::getSelectIndex(std::move(indexName), id);
    co_await std::move(answered);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("order window: the tab did not switch: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

Json TradeOrderManagerWindow::windowArguments(core::PositionOrderIndex index, const std::optional<QString>& symbolId) {
  Json arguments{{"type", kType.toStdString()}, {"index", nameOf(index).toStdString()}};
  arguments["symbolId"] = symbolId ? Json(symbolId->toStdString()) : Json(nullptr);
  return arguments;
}

window::WindowOptions TradeOrderManagerWindow::windowOptions() {
  window::WindowOptions o;
  o.size = QSize(1400, 700);
  o.minimumSize = QSize(850, 548);
  o.fullScreenable = false;
  o.center = true;
  return o;
}

QCoro::Task<void> TradeOrderManagerWindow::show(core::PositionOrderIndex index, std::optional<QString> symbolId) {
  window::WindowManager& manager = window::WindowManager::instance();
  try {
    QCoro::Task<bool> checked = manager.isWindowOpen(kType);
    if (co_await std::move(checked)) {
      // The open window keeps its security; only the tab changes.
      QCoro::Task<void> raised = window::WindowManager::bringToFront(kType);
      co_await std::move(raised);
      QCoro::Task<std::optional<qint64>> found = manager.windowIdFor(kType);
      if (const std::optional<qint64> id = co_await std::move(found)) {
        QCoro::Task<void> selected = selectIn(*id, nameOf(index));
        co_await std::move(selected);
      }
      co_return;
    }
    QCoro::Task<qint64> opening = manager.openWindow(kType, windowArguments(index, symbolId), windowOptions());
    co_await std::move(opening);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("order window: the window did not open: ") + QString::fromUtf8(e.what()));
  }
}

QCoro::Task<Json> TradeOrderSubWindowMethods::getSelectIndex(QString indexName, qint64 windowId) {
  QCoro::Task<Json> answer = window::WindowManager::instance().invokeMethod(
      window::WMethod{kSelectIndex, kGroup, Json(indexName.toStdString())}, windowId);
  co_return co_await std::move(answer);
}

}  // namespace qorvi::module::tables
