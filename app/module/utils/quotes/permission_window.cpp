#include "app/module/utils/quotes/permission_window.h"

#include "app/config/settings.h"
#include "app/config/statistic/quote_events.h"
#include "app/core/controller/web_window_host.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/log/qorv_log.h"

namespace qorvi::module::quotes {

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

// A window that cannot be opened (no web host in this window yet, or the
// host's own failure) is logged, so the click path carries on.
QCoro::Task<void> openLogged(controller::WebWindowRequest request) {
  const QString tag = request.tag;
  try {
    QCoro::Task<void> opening = controller::openWebWindow(std::move(request));
    co_await std::move(opening);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("web window \"%1\" not opened: %2").arg(tag, QString::fromUtf8(e.what())));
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
  QCoro::Task<void> opening = openLogged(request(context, market));
  co_await std::move(opening);
  // Opening the entitlement window is a quote-level click from wherever it is
  // opened; the title bar reports its own press after this.
  (void)config::statistic::QuoteEvents::clickQuoteLevel().report();
}

}  // namespace qorvi::module::quotes
