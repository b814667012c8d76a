#include "app/module/utils/function/service_windows.h"

#include "app/config/settings.h"
#include "app/config/statistic/function_event.h"
#include "app/config/web_settings.h"
#include "app/module/utils/function/entry/entry_collect.h"
#include "app/module/utils/function/service_web_window.h"
#include "app/providers/l10n/l10n.h"

#include <optional>

namespace qorvi::module::function {

using l10n::Msg;

QString PersonProfileWindow::url(const QString& token) {
  return EntryCollect::generateUrl(config::WebSettings::profileUrl(), QStringLiteral("/home"), token);
}

QCoro::Task<void> PersonProfileWindow::show(QWidget* context) {
  std::optional<QString> token;
  QCoro::Task<void> asked = EntryCollect::requestGeneralToken(context, [&token](const QString& t) { token = t; });
  co_await std::move(asked);
  if (!token) co_return;
  const QString address = url(*token);
  if (address.isEmpty()) co_return;
  QCoro::Task<void> opening = openServiceWindow(
      {.url = address, .tag = kTag, .title = QStringLiteral("个人资料"), .canChangeTitle = true});
  co_await std::move(opening);
}

QString ExchangeWindow::url() { return config::Settings::generalWebUrl() + QStringLiteral("/ex_rate"); }

QCoro::Task<void> ExchangeWindow::show() {
  QCoro::Task<void> opening =
      openServiceWindow({.url = url(), .tag = kTag, .title = QStringLiteral("参考汇率"), .canChangeTitle = false});
  co_await std::move(opening);
}

QString CurrencyExchangeWindow::url(const QString& accountNo) {
  return config::WebSettings::exchangeUrl() + QStringLiteral("/list?accountNo=") + queryValue(accountNo);
}

QCoro::Task<void> CurrencyExchangeWindow::show(QString accountNo, QWidget* /*context*/) {
  QCoro::Task<void> opening = openServiceWindow({.url = url(accountNo),
                                                 .tag = kTag,
                                                 .title = l10n::L10n::text(Msg::function_currency_exchange),
                                                 .canChangeTitle = false});
  co_await std::move(opening);
}

QString StockSelectionWindow::url(const QString& accountNo) {
  return config::WebSettings::selectionUrl() + QStringLiteral("/list?accountNo=") + queryValue(accountNo);
}

QCoro::Task<void> StockSelectionWindow::show(QString accountNo, QWidget* /*context*/) {
  QCoro::Task<void> opening = openServiceWindow({.url = url(accountNo),
                                                 .tag = kTag,
                                                 .title = l10n::L10n::text(Msg::function_selection),
                                                 .canChangeTitle = false});
  co_await std::move(opening);
  (void)config::statistic::FunctionEvent::stockSelection().report();
}

}  // namespace qorvi::module::function
