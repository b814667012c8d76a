#include "app/module/main/pages/desktop_main_layout/window_kinds/permission_window.h"

#include "app/config/settings.h"
#include "app/config/statistic/quote_events.h"
#include "app/core/controller/web_window_host.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/web_window_open.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::main {

namespace {

QString permissionMarketCode(core::MarketType market) {
  switch (market) {
    case core::MarketType::hk:
      return QStringLiteral("hk");
    case core::MarketType::us:
      return QStringLiteral("us");
    case core::MarketType::sh:
    case core::MarketType::sz:
      return QStringLiteral("hs");
    default:
      return {};
  }
}

}  // namespace

QString PermissionWindow::url(std::optional<core::MarketType> market) {
  QString address = config::Settings::generalWebUrl() + QStringLiteral("/quote_authority_center");
  if (market) address += QStringLiteral("?position=card&type=") + permissionMarketCode(*market);
  return address;
}

controller::WebWindowRequest PermissionWindow::request(const QWidget* context,
                                                       std::optional<core::MarketType> market) {
  controller::WebWindowRequest request;
  request.size = kSize;
  request.url = url(market);
  request.tag = kTag;
  request.title = l10n::L10n::of(context).titleBar_permission_title();
  request.canChangeTitle = false;
  request.canResize = false;
  return request;
}

QCoro::Task<void> PermissionWindow::show(QWidget* context, std::optional<core::MarketType> market) {
  QCoro::Task<bool> opening = openWebWindowLogged(request(context, market));
  co_await std::move(opening);
  // Opening the entitlement window is a quote-level click from wherever it is
  // opened; the title bar reports its own press after this.
  (void)config::statistic::QuoteEvents::clickQuoteLevel().report();
}

}  // namespace qorvi::module::main
