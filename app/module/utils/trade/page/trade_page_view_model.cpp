#include "app/module/utils/trade/page/trade_page_view_model.h"

#include "app/module/utils/handicap/handicap_level.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/stack/tab_controller.h"

#include <cmath>

namespace qorvi::module::trade {

TradePageViewModel::TradePageViewModel(QObject* parent)
    : ViewModelNotifier(std::make_unique<TradePageViewModelStore>(), parent) {
  _panelOpen.setDistinct(true);
  _direction.setDistinct(true);
}

TradePageViewModel::~TradePageViewModel() {
  _panelOpen.close();
  _direction.close();
}

namespace {

// An integer, a number or a numeric text; none otherwise.
std::optional<int> lenientInt(const QVariant& value) {
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return int(number);
}

}  // namespace

void TradePageViewModel::switchTab(const QVariantMap& arguments) {
  if (!_controller || _controller->index() == 1) return;
  if (const std::optional<int> index = lenientInt(arguments.value(QStringLiteral("index")))) {
    _controller->setIndex(*index);
  }
}

QCoro::Task<void> TradePageViewModel::refreshHandiCap() {
  QCoro::Task<bool> fetch = providers::PermissionManager::shared().fetchPermission();
  (void)co_await std::move(fetch);
  QCoro::Task<void> refresh = providers::RefreshManager::shared().refreshByGroup(handicap::kHandicapLevelRefreshGroup);
  co_await std::move(refresh);
}

}  // namespace qorvi::module::trade
