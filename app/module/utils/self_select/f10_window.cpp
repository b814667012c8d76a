#include "app/module/utils/self_select/f10_window.h"

#include "app/core/utils/symbol_utils.h"
#include "app/core/window/window_manager.h"
#include "app_core/log/qorv_log.h"

#include <exception>

namespace qorvi::module::self_select {

window::WindowOptions F10Window::windowOptions() {
  window::WindowOptions options;
  options.size = kSize;
  options.minimumSize = kSize;
  options.center = true;
  return options;
}

Json F10Window::startArguments(const Json& quoteJson, int initialIndex, int reportIndex) {
  return Json{{"type", kType.toStdString()},
              {kInitialIndex, initialIndex},
              {kReportIndex, reportIndex},
              {kQuoteInfo, quoteJson.is_object() ? quoteJson : Json::object()}};
}

QCoro::Task<void> F10Window::show(Json quoteJson, int initialIndex, int reportIndex) {
  window::WindowManager& manager = window::WindowManager::instance();
  try {
    QCoro::Task<std::optional<qint64>> found = manager.windowIdFor(kType);
    if (co_await std::move(found)) {
      QCoro::Task<void> updated = F10Event::updateInfo(quoteJson, initialIndex, reportIndex);
      co_await std::move(updated);
      QCoro::Task<void> raised = window::WindowManager::bringToFront(kType);
      co_await std::move(raised);
      co_return;
    }
    // A window opened meanwhile is brought to the front by openWindow.
    QCoro::Task<qint64> opening =
        manager.openWindow(kType, startArguments(quoteJson, initialIndex, reportIndex), windowOptions());
    co_await std::move(opening);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("f10: the window did not open: ") + QString::fromUtf8(e.what()));
  }
}

Json F10Event::eventData(const Json& quoteJson, int typeIndex, int reportIndex) {
  return Json{{kQuoteInfo, quoteJson.is_object() ? quoteJson : Json::object()},
              {kTypeIndex, typeIndex},
              {kReportIndex, reportIndex}};
}

QCoro::Task<void> F10Event::updateInfo(Json quoteJson, int typeIndex, int reportIndex) {
  QCoro::Task<void> sent = window::WindowManager::instance().sendEventToFirstOf(
      F10Window::kType, window::WEvent{kName, kGroup, eventData(quoteJson, typeIndex, reportIndex)});
  co_await std::move(sent);
}

bool F10Window::opensFor(const QString& symbol, core::AssetTargetType kind) {
  if (!core::SymbolUtils::isStock(symbol)) return false;
  switch (kind) {
    case core::AssetTargetType::stock:
    case core::AssetTargetType::bStock:
    case core::AssetTargetType::trust:
      return true;
    case core::AssetTargetType::etf:
      return core::SymbolUtils::market(symbol) == core::MarketType::us;
    default:
      return false;
  }
}

}  // namespace qorvi::module::self_select
