#include "app/quote/grey_market/grey_market_method_group.h"

#include "app/core/window/main_window_info.h"
#include "app/core/window/window_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"

namespace qorvi::quote {

namespace {

QString textOf(const Json& data, const char* key) {
  if (!data.is_object()) return {};
  const auto it = data.find(key);
  return it != data.end() && it->is_string() ? json::qstr(*it) : QString();
}

}  // namespace

void GreyMarketMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(kGroup, [] { return std::make_shared<GreyMarketMethodGroup>(GreyMarketQuoteProvider::shared()); });
  window::WindowManager::instance().addWindowDestroyListener(
      [](qint64 id) { GreyMarketQuoteProvider::shared().releaseWindow(id); });
}

QCoro::Task<Json> GreyMarketMethodGroup::onCall(qint64 fromWindowId, QString name, Json data) {
  GreyMarketQuoteProvider& provider = _provider;
  if (name == u"subscribe") {
    const QString code = textOf(data, "code");
    if (code.isEmpty()) throw std::invalid_argument("subscribe needs a code");
    co_return Json{{"id", provider.subscribeFor(fromWindowId, code).toStdString()}};
  }
  if (name == u"cancel") {
    provider.cancelFor(fromWindowId, textOf(data, "id"));
    co_return Json(nullptr);
  }
  if (name == u"fetchQuote") {
    QCoro::Task<GreyResult> fetching = provider.fetchGreyMarketQuote(textOf(data, "code"));
    const GreyResult result = co_await std::move(fetching);
    if (result.isSuccess()) co_return Json{{"quote", result.success().toJson()}};
    co_return Json{{"error", result.failure().msg.value_or(QString()).toStdString()}};
  }
  co_return Json(nullptr);
}

}  // namespace qorvi::quote
