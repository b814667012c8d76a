// A sub-window that shows live grey-market quotes: its subscriptions and
// single quotes are served by the main window, its quotes arrive by sharing.
#include "support/probe_app.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"

namespace {

using namespace qorvi;
using namespace qorvi::window;
using quote::GreyMarketQuoteProvider;

std::vector<quote::QuoteSubscriptionPtr>& held() {
  static std::vector<quote::QuoteSubscriptionPtr> subscriptions;
  return subscriptions;
}

std::shared_ptr<FunctionMethodGroup> greyGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("subscribe"), [](qint64, Json data) -> QCoro::Task<Json> {
    held().push_back(GreyMarketQuoteProvider::shared().subscribeQuote(json::qstr(data["code"])));
    co_return true;
  });
  group->add(QStringLiteral("cancel"), [](qint64, Json) -> QCoro::Task<Json> {
    for (const auto& subscription : held()) subscription->cancel();
    held().clear();
    co_return true;
  });
  group->add(QStringLiteral("price"), [](qint64, Json data) -> QCoro::Task<Json> {
    const auto& quotes = GreyMarketQuoteProvider::shared().states().quotes.value();
    const auto it = quotes.find(json::qstr(data["key"]));
    if (it == quotes.end() || !it.value()->nominalPrice) co_return Json(nullptr);
    co_return json::str(*it.value()->nominalPrice);
  });
  group->add(QStringLiteral("fetch"), [](qint64, Json data) -> QCoro::Task<Json> {
    QCoro::Task<quote::GreyResult> fetching = GreyMarketQuoteProvider::shared().fetchGreyMarketQuote(json::qstr(data["code"]));
    const quote::GreyResult result = co_await std::move(fetching);
    if (result.isFailure()) co_return Json{{"error", json::str(result.failure().msg.value_or(QString()))}};
    co_return Json{{"price", json::str(result.success()->nominalPrice.value_or(QString()))}};
  });
  group->add(QStringLiteral("token"), [](qint64, Json) -> QCoro::Task<Json> {
    QCoro::Task<qorvi::core::Result<QString, qorvi::core::CError>> login = GreyMarketQuoteProvider::shared().getToken();
    const auto result = co_await std::move(login);
    co_return result.isSuccess();
  });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("grey_probe"), [](const Json&) {
      (void)GreyMarketQuoteProvider::shared();
      return std::make_shared<qorvi::test::ProbeWindowInfo>(QStringLiteral("grey_probe"), QStringLiteral("暗盘探针"), [] {
        return MethodGroupTable{{ChangeNotifierWMethod::kGroup, std::make_shared<ChangeNotifierWMethod>()},
                                {QStringLiteral("grey"), greyGroup()}};
      });
    });
  });
}
