#include "app/module/utils/function/entry/entry_collect.h"

#include "app/config/settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/function/cash_windows.h"
#include "app/module/utils/function/deposit_enable_checker.h"
#include "app/module/utils/function/service_web_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "response_cache/cache_strategy.h"

#include <QSet>
#include <QUrl>

namespace qorvi::module::function {

namespace {

// Kinds whose token run is under way: a second tap before the first token
// arrived would open a second window with a second token.
QSet<QString>& runningKinds() {
  static QSet<QString> kinds;
  return kinds;
}

class RunMark final {
public:
  explicit RunMark(QString kind) : _kind(std::move(kind)) { runningKinds().insert(_kind); }
  ~RunMark() { runningKinds().remove(_kind); }
  RunMark(const RunMark&) = delete;
  RunMark& operator=(const RunMark&) = delete;

private:
  QString _kind;
};

providers::AccountPtr signedInAccount() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  return account && account->isLogin() ? account : nullptr;
}

void showLoading() {
  ui::QORVLoading::show({.status = l10n::L10n().tradeTab_entering(), .maskType = ui::LoadingMaskType::black});
}

}  // namespace

QString EntryCollect::localeText(const l10n::AppLocale& locale) {
  const QString name = locale.name();
  return name == u"zh_HK" ? QStringLiteral("zh_TW") : name;
}

QString EntryCollect::localeText() { return localeText(l10n::L10nProvider::shared().locale()); }

QString EntryCollect::generateUrl(const QString& base, const QString& path, const QString& token) {
  if (token.isEmpty() || base.isEmpty()) return {};
  QString separator = QStringLiteral("?");
  if (path.contains(u'?')) separator = path.endsWith(u'&') ? QString() : QStringLiteral("&");
  return base + path + separator + QStringLiteral("token=") + queryValue(token) + QStringLiteral("&locale=") +
         queryValue(localeText());
}

std::optional<QString> EntryCollect::windowKindOf(const QString& targetRoute) {
  if (targetRoute == kCashInOutRoute) return CashInOutWindow::kTag;
  if (targetRoute == kEddaRoute) return EddaWindow::kTag;
  if (targetRoute == kCashInOutLogRoute) return CashInOutLogWindow::kTag;
  return std::nullopt;
}

bool EntryCollect::running(const QString& kind) { return runningKinds().contains(kind); }

QCoro::Task<EntryCollect::TokenAnswer> EntryCollect::fetchToken() {
  const providers::AccountPtr account = signedInAccount();
  core::BrokerPostOptions options;
  if (account) {
    options.customHeader = Json{{"Trade-Session", account->tradeSession.value_or(QString()).toStdString()}};
    options.extra = Json{{"trade_account_no", account->accountNo.toStdString()}};
  }
  // Each token is single-use: never answered from the cache or merged with a twin.
  options.cacheStrategy = response_cache::CacheStrategy::none(false);
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(kTokenPath, std::move(options));
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  TokenAnswer answer;
  if (result.isFailure()) {
    answer.message = result.failure().msg;
    co_return answer;
  }
  const Json& data = result.success();
  if (data.is_object()) {
    const auto it = data.find("token");
    if (it != data.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
      answer.token = QString::fromStdString(it->get<std::string>());
    }
  }
  co_return answer;
}

QCoro::Task<void> EntryCollect::requestGeneralToken(QWidget* /*context*/,
                                                    std::function<void(const QString& token)> onToken) {
  const l10n::L10n texts;
  if (!signedInAccount()) {
    ui::QORVLoading::showError(texts.tradeTab_login_first());
    co_return;
  }
  std::optional<QString> token;
  try {
    showLoading();
    QCoro::Task<TokenAnswer> asked = fetchToken();
    token = (co_await std::move(asked)).token;
    ui::QORVLoading::dismiss();
  } catch (const std::exception& e) {
    ui::QORVLoading::dismiss();
    app_core::QORVLog::error(QStringLiteral("general token failed: ") + QString::fromUtf8(e.what()));
  }
  if (token) {
    if (onToken) onToken(*token);
    co_return;
  }
  ui::QORVLoading::showError(texts.tradeTab_auth_failure());
}

QCoro::Task<void> EntryCollect::requestEddaToken(QWidget* /*context*/, QString targetRoute) {
  const std::optional<QString> kind = windowKindOf(targetRoute);
  if (!kind) {
    app_core::QORVLog::debug(QStringLiteral("requestEddaToken: no window for the route ") + targetRoute);
    co_return;
  }
  if (running(*kind)) co_return;
  const RunMark mark(*kind);
  const l10n::L10n texts;
  try {
    if (targetRoute != kCashInOutLogRoute) {
      QCoro::Task<bool> checked = DepositEnableChecker::checkDepositEnable();
      if (!co_await std::move(checked)) co_return;
    }
    // The route and the kind only: the address carries the token.
    app_core::QORVLog::debug(QStringLiteral("requestEddaToken route=%1 window=%2").arg(targetRoute, *kind));
    QCoro::Task<bool> open = webWindowOpen(*kind, true);
    if (co_await std::move(open)) co_return;
    if (!signedInAccount()) {
      ui::QORVLoading::showError(texts.tradeTab_login_first());
      co_return;
    }
    showLoading();
    QCoro::Task<TokenAnswer> asked = fetchToken();
    const TokenAnswer answer = co_await std::move(asked);
    ui::QORVLoading::dismiss();
    if (!answer.token) {
      // A success without a token would open the page signed out.
      ui::QORVLoading::showError(answer.message && !answer.message->isEmpty() ? *answer.message
                                                                               : texts.tradeTab_auth_failure());
      co_return;
    }
    const QString url = config::Settings::fundIoUrl() + targetRoute + QStringLiteral("?token=") +
                        queryValue(*answer.token) + QStringLiteral("&locale=") + queryValue(localeText());
    if (*kind == CashInOutWindow::kTag) {
      QCoro::Task<void> shown = CashInOutWindow::show(url);
      co_await std::move(shown);
    } else if (*kind == EddaWindow::kTag) {
      QCoro::Task<void> shown = EddaWindow::show(url);
      co_await std::move(shown);
    } else {
      QCoro::Task<void> shown = CashInOutLogWindow::show(url);
      co_await std::move(shown);
    }
    ui::QORVLoading::dismiss();
  } catch (const std::exception& e) {
    ui::QORVLoading::dismiss();
    app_core::QORVLog::error(QStringLiteral("requestEddaToken window=%1 failed: %2").arg(*kind, QString::fromUtf8(e.what())));
    ui::QORVLoading::showError(texts.tradeTab_auth_failure());
  }
}

}  // namespace qorvi::module::function
