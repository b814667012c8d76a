#include "app/module/custom/window/cc_window_info.h"

#include "app/config/settings.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/custom/pages/custom_content_page.h"
#include "app/module/custom/pages/custom_view_model.h"
#include "app/module/custom/pages/page_manager.h"
#include "app/module/custom/window/cc_window.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/providers/account_manager.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/providers/dynamic_config/config_new/common_switch_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/recently/recently_manager.h"
#include "app/providers/trade_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_service.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"
#include "state/provider_scope.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::custom {

namespace {

const QString kLockIcon = QStringLiteral("assets/images/custom_tuodong_lock.svg");
constexpr int kLockSize = 16;

// The title row's lock: 16 × 16 in the highlight colour.
class TitleLockIcon final : public QWidget {
public:
  explicit TitleLockIcon(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("ccWindowLock"));
    setFixedSize(kLockSize, kLockSize);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    theme::paintTintedSvg(p, QRectF(rect()), kLockIcon, theme::AppTheme::of(this).styles().workspaceTabBar.lockedFg);
  }
};

}  // namespace

std::shared_ptr<CCWindowInfo> CCWindowInfo::fromArguments(const Json& arguments) {
  return std::make_shared<CCWindowInfo>(core::asInt(arguments, "tabId", 0), core::asString(arguments, "windowTitle"),
                                        core::asBool(arguments, "isLocked"));
}

CCWindowInfo::CCWindowInfo(qint64 tabId, QString windowTitle, bool isLocked)
    : _tabId(tabId),
      _windowTitle(std::move(windowTitle)),
      _isLocked(isLocked),
      _groups{{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()},
              {quote::QuoteMWHelper::kGroup, quote::QuoteMWHelper::shared()}} {}

QString CCWindowInfo::type() const { return CCWindow::kType; }

QString CCWindowInfo::title(const QWidget*) const { return _windowTitle; }

QString CCWindowInfo::nativeTitle(const QWidget*) const { return kNativeTitle; }

Json CCWindowInfo::identify() const { return Json(_tabId); }

window::MethodGroupTable CCWindowInfo::methodGroups() { return _groups; }

void CCWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<CurrentStockManager>(&CurrentStockManager::instance());
  scope.provide<watchlist::WatchlistManager>(&watchlist::WatchlistManager::shared());
  scope.provide<providers::PermissionManager>(&providers::PermissionManager::shared());
  scope.provide<providers::AccountManager>(&providers::AccountManager::shared());
  scope.provide<quote::GreyMarketQuoteProvider>(&quote::GreyMarketQuoteProvider::shared());
  scope.provide<providers::RecentlyManager>(&providers::RecentlyManager::shared());
  scope.provide<providers::custom::CustomManager>(&providers::custom::CustomManager::shared());
  scope.provide<providers::TradeManager>(&providers::TradeManager::shared());
  scope.provide<providers::CommonSwitchManager>(&providers::CommonSwitchManager::usTradeAfterTimeSwitch());
}

QCoro::Task<void> CCWindowInfo::initBeforeRunApp() {
  initCCViews();
  // Qt carries its own time-zone data; the market-data service starts without
  // the device's connection headers.
  QCoro::Task<void> starting = quote::QuoteService::initialize(quote::EnvConvert::fromAppEnv(config::Settings::env()));
  co_await std::move(starting);
}

QWidget* CCWindowInfo::windowEntry(QWidget* parent) {
  const qint64 tabId = _tabId;
  LockedTipsController* tips = &_tips;
  return new PageManagerContainer(
      [tabId](QWidget* parent) -> QWidget* {
        return new view_model::ViewModelBuilder<CustomViewModel>(
            {
                .create = [] { return std::make_shared<CustomViewModel>(); },
                .builder = [tabId, page = QPointer<CustomContentContainer>()](QWidget& context,
                                                                             CustomViewModel&) mutable -> QWidget* {
                  if (!page) page = new CustomContentContainer(tabId, std::nullopt, &context);
                  return page.data();
                },
            },
            parent);
      },
      [tips](QWidget& context, const ccview::CCViewEvent&) {
        tips->showTipsCenter(l10n::L10n::of(&context).custom_lock_tips3());
      },
      parent);
}

QWidget* CCWindowInfo::titleRowWidget(QWidget* parent) {
  if (!_isLocked) return nullptr;
  return new CustomLockedTipsContainer(&_tips, new TitleLockIcon(), parent);
}

std::shared_ptr<window::WindowInfo> ccWindowCreator(const Json& arguments) { return CCWindowInfo::fromArguments(arguments); }

void registerCCWindow() { window::WindowManager::instance().registerWindow(CCWindow::kType, ccWindowCreator); }

}  // namespace qorvi::module::custom
