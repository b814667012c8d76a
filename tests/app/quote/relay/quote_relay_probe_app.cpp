// A scripted sub-window for the quote relay tests: the App entry point of a
// "quote_probe" window that registers "quote_server" like every window kind
// that shows quotes, and a group "probe" through which the test registers
// observers in this window and reads what reached them.
#include "support/probe_app.h"

#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app/quote/relay/relay_maps.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/web_socket_channel.h"
#include "app/quote/models/snapshot_model.h"
#include "utils/enum_support.h"

#include <map>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using namespace qorvi::quote;

class Recorder final : public SocketObserver {
public:
  Recorder(std::vector<Subscriber> subs, std::vector<Subscriber> content)
      : _subs(std::move(subs)), _content(std::move(content)) {}
  [[nodiscard]] std::vector<Subscriber> subscriptions() const override { return _subs; }
  void setSubscriptions(std::vector<Subscriber> subs) { _subs = std::move(subs); }
  [[nodiscard]] std::vector<Subscriber> subscribeContent() const override { return _content; }
  void onQuoteChanged(const Dispatcher& d) override {
    order.push_back("push");
    pushes.push_back(Json{{"cmd", utils::enumText(d.cmd).toStdString()},
                          {"symbol", d.symbol.toStdString()},
                          {"market", utils::enumIndex(d.market)},
                          {"origin", d.originData.toHex().toStdString()}});
  }
  void onQuoteResetRefresh(MarketType market) override {
    order.push_back("reset");
    resets.push_back(utils::enumIndex(market));
  }
  void onConnectStatusChanged(MarketType market, ChannelConnectionState state) override {
    states.push_back(Json{utils::enumIndex(market), utils::enumIndex(state)});
  }
  Json pushes = Json::array();
  Json resets = Json::array();
  Json states = Json::array();
  Json order = Json::array();  // "push" and "reset" as they came

private:
  std::vector<Subscriber> _subs;
  std::vector<Subscriber> _content;
};

struct Held {
  std::shared_ptr<Recorder> observer;
  ObserverToken token;
};

std::map<QString, Held>& held() {
  static std::map<QString, Held> observers;
  return observers;
}

// Listeners as screens make them (QuoteService::subscribeWithListener).
std::map<QString, ObserverHandle>& handles() {
  static std::map<QString, ObserverHandle> listeners;
  return listeners;
}

std::vector<Subscriber> subscribers(const Json& list) {
  std::vector<Subscriber> out;
  if (list.is_array()) {
    for (const Json& map : list) out.push_back(SubscriberMap::fromMap(map));
  }
  return out;
}

std::shared_ptr<FunctionMethodGroup> probeGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("initialize"), [](qint64, Json) -> QCoro::Task<Json> {
    QCoro::Task<void> starting = QuoteService::initialize(Env::dev);
    co_await std::move(starting);
    co_return Json(true);
  });
  group->add(QStringLiteral("reset"), [](qint64, Json) -> QCoro::Task<Json> {
    auto observers = std::exchange(held(), {});
    for (auto& [name, h] : observers) h.token.dispose();
    auto listeners = std::exchange(handles(), {});
    for (auto& [name, h] : listeners) h.dispose();
    co_return Json(true);
  });
  group->add(QStringLiteral("observe"), [](qint64, Json data) -> QCoro::Task<Json> {
    auto observer = std::make_shared<Recorder>(subscribers(data.value("subscriptions", Json::array())),
                                               subscribers(data.value("content", Json::array())));
    ObserverToken token = QuoteService::addObserver(std::static_pointer_cast<SocketObserver>(observer));
    held()[json::qstr(data["name"])] = Held{observer, std::move(token)};
    co_return Json(true);
  });
  group->add(QStringLiteral("update"), [](qint64, Json data) -> QCoro::Task<Json> {
    const auto it = held().find(json::qstr(data["name"]));
    if (it != held().end()) {
      SocketManager::shared().setSubscriptions(*it->second.observer, subscribers(data["subscriptions"]));
    }
    co_return Json(true);
  });
  group->add(QStringLiteral("listen"), [](qint64, Json data) -> QCoro::Task<Json> {
    ObserverHandle& handle = handles()[json::qstr(data["name"])];
    if (handle.isRegistered()) {
      handle.setSubscriptions(subscribers(data["subscriptions"]));
    } else {
      handle = QuoteService::subscribeWithListener(subscribers(data["subscriptions"]), [](const Dispatcher&) {});
    }
    co_return Json(true);
  });
  group->add(QStringLiteral("unlisten"), [](qint64, Json data) -> QCoro::Task<Json> {
    const auto it = handles().find(json::qstr(data["name"]));
    if (it != handles().end()) {
      it->second.dispose();
      handles().erase(it);
    }
    co_return Json(true);
  });
  // The held observer registered once more, asking for other subscriptions
  // this time (a screen that changed what it shows and registered again).
  group->add(QStringLiteral("observeAgain"), [](qint64, Json data) -> QCoro::Task<Json> {
    const auto it = held().find(json::qstr(data["name"]));
    if (it == held().end()) co_return Json(false);
    it->second.observer->setSubscriptions(subscribers(data["subscriptions"]));
    (void)QuoteService::addObserver(*it->second.observer);
    co_return Json(true);
  });
  // One registration of the held observer less.
  group->add(QStringLiteral("removeOnce"), [](qint64, Json data) -> QCoro::Task<Json> {
    const auto it = held().find(json::qstr(data["name"]));
    if (it == held().end()) co_return Json(false);
    QuoteService::removeObserver(*it->second.observer);
    co_return Json(true);
  });
  group->add(QStringLiteral("drop"), [](qint64, Json data) -> QCoro::Task<Json> {
    const auto it = held().find(json::qstr(data["name"]));
    if (it != held().end()) {
      it->second.token.dispose();
      held().erase(it);
    }
    co_return Json(true);
  });
  group->add(QStringLiteral("seen"), [](qint64, Json data) -> QCoro::Task<Json> {
    const auto it = held().find(json::qstr(data["name"]));
    if (it == held().end()) co_return Json(nullptr);
    const Recorder& r = *it->second.observer;
    co_return Json{{"pushes", r.pushes}, {"resets", r.resets}, {"states", r.states}, {"order", r.order}};
  });
  group->add(QStringLiteral("last"), [](qint64, Json data) -> QCoro::Task<Json> {
    const auto snapshot = CacheManager::shared().getSnapshot(json::qstr(data["symbol"]));
    if (!snapshot || !snapshot->last) co_return Json(nullptr);
    co_return Json(*snapshot->last);
  });
  group->add(QStringLiteral("request"), [](qint64, Json data) -> QCoro::Task<Json> {
    QuoteHttpAdapterPtr adapter = HttpManager::shared().requestAdapter(json::qstr(data["type"]));
    if (!adapter) co_return Json{{"ok", false}, {"message", "no adapter"}};
    QuoteRequestData request;
    request.path = json::qstr(data["path"]);
    request.data = data.value("data", Json(nullptr));
    QCoro::Task<HttpResult> sent = adapter->originRequest(std::move(request));
    const HttpResult result = co_await std::move(sent);
    if (!result) {
      co_return Json{{"ok", false},
                     {"message", result.error().message.toStdString()},
                     {"kind", static_cast<int>(result.error().kind)},
                     {"delivery", static_cast<int>(result.error().delivery)}};
    }
    co_return Json{{"ok", true},
                   {"status", result.value().statusCode},
                   {"data", result.value().data ? *result.value().data : Json(nullptr)},
                   {"headers", static_cast<int>(result.value().headers.entries().size())}};
  });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("quote_probe"), [](const Json& args) {
      return std::make_shared<qorvi::test::ProbeWindowInfo>(json::qstr(args["type"]), QStringLiteral("quote"), [] {
        return MethodGroupTable{{QStringLiteral("probe"), probeGroup()},
                                {QuoteMWHelper::kGroup, QuoteMWHelper::shared()}};
      });
    });
  });
}
