// A scripted sub-window for the relay tests: the App entry point of a
// "relay_probe" window whose group "relay" makes broker calls from the
// sub-window and answers with what its caller got.
#include "support/probe_app.h"
#include "app/core/utils/request/broker_request.h"

namespace {

using namespace qorvi;
using namespace qorvi::window;

QString deliveryName(app_core::request::Delivery d) {
  switch (d) {
    case app_core::request::Delivery::notSent: return QStringLiteral("notSent");
    case app_core::request::Delivery::answered: return QStringLiteral("answered");
    case app_core::request::Delivery::unknown: break;
  }
  return QStringLiteral("unknown");
}

Json outcome(const core::Result<Json, core::CError>& result) {
  if (result.isSuccess()) {
    return Json{{"ok", true}, {"value", result.success()}};
  }
  const core::CError& e = result.failure();
  return Json{{"ok", false}, {"error", e.toJson()}, {"delivery", json::str(deliveryName(e.delivery))}};
}

std::optional<Json> member(const Json& data, const char* key) {
  const auto it = data.find(key);
  return it == data.end() ? std::nullopt : std::optional<Json>(*it);
}

std::shared_ptr<FunctionMethodGroup> relayGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("post"), [](qint64, Json data) -> QCoro::Task<Json> {
    core::BrokerPostOptions options;
    options.data = member(data, "data");
    options.customHeader = member(data, "customHeader");
    options.extra = member(data, "extra");
    options.isTradeRequest = data.value("isTradeRequest", false);
    options.autoErrorToast = false;
    // The caller asks to be merged with an identical request under way.
    if (data.value("mergeTwins", false)) options.cacheStrategy = response_cache::CacheStrategy::none(true);
    QCoro::Task<core::Result<Json, core::CError>> sent =
        core::BrokerRequest::post(json::qstr(data["path"]), std::move(options));
    const auto result = co_await std::move(sent);
    co_return outcome(result);
  });
  group->add(QStringLiteral("get"), [](qint64, Json data) -> QCoro::Task<Json> {
    core::BrokerGetOptions options;
    options.autoErrorToast = false;
    QCoro::Task<core::Result<Json, core::CError>> sent =
        core::BrokerRequest::get(json::qstr(data["path"]), data.value("params", Json::object()), std::move(options));
    const auto result = co_await std::move(sent);
    co_return outcome(result);
  });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("relay_probe"), [](const Json& args) {
      return std::make_shared<qorvi::test::ProbeWindowInfo>(json::qstr(args["type"]), QStringLiteral("relay"), [] {
        return MethodGroupTable{{QStringLiteral("relay"), relayGroup()}};
      });
    });
  });
}
