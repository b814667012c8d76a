#include "app/module/quotes/pages/self_select/stock_handicap_window_info.h"

#include "app/config/settings.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/quotes/pages/self_select/stock_handicap_page.h"
#include "app/module/utils/self_select/stock_handicap_window.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_service.h"
#include "state/provider_scope.h"

namespace qorvi::module::quotes {

using self_select::StockHandicapWindow;

QCoro::Task<Json> StockHandicapMethodGroup::onCall(qint64, QString, Json) { co_return Json(); }

StockHandicapWindowInfo::StockHandicapWindowInfo(QString symbol)
    : _symbol(std::move(symbol)),
      _groups{{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()},
              {quote::QuoteMWHelper::kGroup, quote::QuoteMWHelper::shared()},
              {StockHandicapMethodGroup::kGroup, std::make_shared<StockHandicapMethodGroup>()}} {}

QString StockHandicapWindowInfo::type() const { return StockHandicapWindow::kType; }

QString StockHandicapWindowInfo::title(const QWidget* context) const {
  const l10n::L10n& t = l10n::L10n::of(context);
  return t.window_itemized_title() + u'/' + t.marketTab_deal_statistical();
}

window::MethodGroupTable StockHandicapWindowInfo::methodGroups() { return _groups; }

void StockHandicapWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<providers::PermissionManager>(&providers::PermissionManager::shared());
}

QCoro::Task<void> StockHandicapWindowInfo::initBeforeRunApp() {
  // The sub-window's start-up steps have opened its key-value store; the
  // quotes come from the main window through the relay.
  QCoro::Task<void> starting = quote::QuoteService::initialize(quote::EnvConvert::fromAppEnv(config::Settings::env()));
  co_await std::move(starting);
}

QWidget* StockHandicapWindowInfo::windowEntry(QWidget* parent) { return new StockHandicapContainer(_symbol, parent); }

std::shared_ptr<window::WindowInfo> stockHandicapWindowInfoCreator(const Json& arguments) {
  return std::make_shared<StockHandicapWindowInfo>(StockHandicapWindow::symbolOf(arguments));
}

void registerStockHandicapWindow() {
  window::WindowManager::instance().registerWindow(StockHandicapWindow::kType, &stockHandicapWindowInfoCreator);
}

}  // namespace qorvi::module::quotes
