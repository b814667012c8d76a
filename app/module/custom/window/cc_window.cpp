#include "app/module/custom/window/cc_window.h"

#include "app/core/window/window_manager.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app_core/log/qorv_log.h"
#include "ccview/cc_card_config.h"

#include <algorithm>

namespace qorvi::module::custom {

namespace {
constexpr int kDefaultWidth = 880;
constexpr int kDefaultHeight = 600;
constexpr int kFrameWidth = 20;
constexpr int kFrameHeight = 40;
}  // namespace

QSize CCWindow::frameSize(const std::vector<ccview::CCCardConfig>& cards) {
  double w = 0;
  double h = 0;
  for (const ccview::CCCardConfig& card : cards) {
    w = std::max(w, card.x + card.width);
    h = std::max(h, card.y + card.height);
  }
  const int width = w <= 0 ? kDefaultWidth : std::min(qCeil(w), 2 * kDefaultWidth);
  const int height = h <= 0 ? kDefaultHeight : std::min(qCeil(h), 2 * kDefaultHeight);
  return QSize(width + kFrameWidth, height + kFrameHeight);
}

QCoro::Task<std::optional<qint64>> CCWindow::show(bool isLocked, qint64 tabId, QString windowTitle) {
  std::optional<providers::custom::CustomPageInfo> page =
      providers::custom::CustomManager::shared().getCustomInfoByTabId(tabId);
  if (!page || !providers::custom::CustomManager::shared().data().isTab(tabId)) {
    app_core::QORVLog::warning(QStringLiteral("card window for a tab the workspace lacks: ") + QString::number(tabId));
    co_return std::nullopt;
  }
  window::WindowManager& windows = window::WindowManager::instance();
  // One window per tab: the open one comes to the front.
  for (const auto& [id, info] : windows.openWindows()) {
    if (info.type == kType && info.identify.is_number_integer() && info.identify.get<qint64>() == tabId) {
      QCoro::Task<bool> shown = window::WindowController(id).show();
      co_await std::move(shown);
      co_return id;
    }
  }
  Json arguments = Json::object();
  arguments["type"] = kType.toStdString();
  arguments["tabId"] = tabId;
  arguments["windowTitle"] = windowTitle.toStdString();
  arguments["isLocked"] = isLocked;
  window::WindowOptions options;
  options.size = frameSize(page->cardsInfo);
  options.minimumSize = QSize(300, 40);
  options.center = true;
  QCoro::Task<qint64> creating = windows.createWindow(std::move(arguments), options);
  const qint64 id = co_await std::move(creating);
  co_return id;
}

}  // namespace qorvi::module::custom
