#include "app/module/_main/config/routes.h"

#include "app/module/utils/webview/desktop_webview_page.h"
#include "app/providers/trade_manager.h"

namespace qorvi::module::main2 {

RouterList::RouterList() {
  webView = define(QStringLiteral("/web_view"), [](QWidget* parent, const controller::RouteArguments& arguments) {
    const QString title = arguments.getOrNull<QString>(QStringLiteral("webTitle")).value_or(QString());
    const QString url = arguments.getOrNull<QString>(QStringLiteral("webUrl")).value_or(QString());
    return new webview::DesktopWebviewPage(title, url, parent);
  });
  updateCurrency = defineFunction(QStringLiteral("/update_currency"), [](QVariantMap arguments) -> QCoro::Task<QVariant> {
    const QString code = arguments.value(QStringLiteral("currency")).toString();
    const std::pair<const char*, core::CurrencyType> known[] = {
        {"CNY", core::CurrencyType::CNY}, {"HKD", core::CurrencyType::HKD}, {"USD", core::CurrencyType::USD}};
    for (const auto& [name, currency] : known) {
      if (code == QLatin1String(name)) {
        QCoro::Task<void> switching = providers::TradeManager::shared().switchMainCurrency(currency);
        co_await std::move(switching);
        break;
      }
    }
    co_return QVariant();
  });
}

}  // namespace qorvi::module::main2
