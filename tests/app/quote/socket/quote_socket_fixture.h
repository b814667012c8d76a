// Shared pieces of the subscription and registry tests: a sink that records
// the requests, an observer that records its calls, and subscriber builders.
#pragma once

#include "app/config/deployment_settings.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/observer_hub.h"
#include "app/quote/socket/subscribe_requests.h"
#include "json/json.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::quote::test {

// One request as the socket would send it, without its token.
struct SentRequest {
  MarketType market;  // the socket it was sent to
  Json json;
  [[nodiscard]] int command() const { return json.at("command").get<int>(); }
  [[nodiscard]] QStringList symbols() const {
    QStringList out;
    if (json.contains("symbols")) {
      for (const auto& s : json.at("symbols")) out.append(json::qstr(s));
    } else if (json.contains("symbol")) {
      out.append(json::qstr(json.at("symbol")));
    }
    return out;
  }
};

class RecordingSink final : public SubscriptionSink {
public:
  void sendRequest(const BaseReqMsg& request, MarketType market) override {
    Json json = request.toJson();
    json.erase("token");
    sent.push_back({market, std::move(json)});
  }
  std::vector<SentRequest> take() { return std::exchange(sent, {}); }
  std::vector<SentRequest> sent;
};

class TestObserver : public SocketObserver {
public:
  explicit TestObserver(std::vector<Subscriber> subs = {}, bool* destroyed = nullptr)
      : _subs(std::move(subs)), _destroyed(destroyed) {}
  ~TestObserver() override {
    if (_destroyed) *_destroyed = true;
  }
  [[nodiscard]] std::vector<Subscriber> subscriptions() const override { return _subs; }
  [[nodiscard]] std::vector<Subscriber> subscribeContent() const override { return content; }
  [[nodiscard]] bool autoSubscribe() const override { return autoSub; }
  [[nodiscard]] bool reconnectSubscribe() const override { return reconnect; }
  [[nodiscard]] QString manualKey() const override {
    return manual.isEmpty() ? SocketObserver::manualKey() : manual;
  }
  void onQuoteChanged(const Dispatcher& d) override {
    pushes.push_back(d);
    if (onPush) onPush(d);
  }
  void onQuoteResetRefresh(MarketType market) override { resets.push_back(market); }
  void onConnectStatusChanged(MarketType market, ChannelConnectionState state) override {
    states.emplace_back(market, static_cast<int>(state));
  }

  void setSubs(std::vector<Subscriber> subs) { _subs = std::move(subs); }

  std::vector<Subscriber> content;
  bool autoSub = true;
  bool reconnect = true;
  QString manual;
  std::function<void(const Dispatcher&)> onPush;
  std::vector<Dispatcher> pushes;
  std::vector<MarketType> resets;
  std::vector<std::pair<MarketType, int>> states;

private:
  std::vector<Subscriber> _subs;
  bool* _destroyed;
};

inline Subscriber stock(MessageReqCmd cmd, QStringList symbols, std::optional<SubscriberParams> params = {},
                        std::optional<QString> key = {}, MarketType market = MarketType::hk) {
  Subscriber s;
  s.key = std::move(key);
  s.cmd = cmd;
  s.market = market;
  s.type = Sb2Type::stock;
  s.symbols = std::move(symbols);
  s.params = std::move(params);
  return s;
}

inline Subscriber marketWide(MessageReqCmd cmd, MarketType market, std::optional<SubscriberParams> params = {}) {
  Subscriber s;
  s.cmd = cmd;
  s.market = market;
  s.type = Sb2Type::market;
  s.params = std::move(params);
  return s;
}

inline QuoteRightConfig rights(std::map<MarketType, QuoteLevel> levels, QStringList ignored = {}) {
  return QuoteRightConfig(std::move(ignored), std::move(levels));
}

inline const std::map<MarketType, QuoteLevel> kAllRealtime{
    {MarketType::hk, QuoteLevel::realtime}, {MarketType::us, QuoteLevel::realtime},
    {MarketType::sh, QuoteLevel::realtime}};

// The service initialised with the given rights and its hub sending to `sink`.
class QuoteSocketTest : public ::testing::Test {
protected:
  void SetUp() override {
    Json doc = {{"secrets", {{"quotePassword", "135790"}}}};
    auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(doc), QString(), QStringLiteral("test"));
    ASSERT_TRUE(loaded.errors.isEmpty());
    config::DeploymentSettings::setShared(loaded.settings);
    QuoteService::shared().resetForTesting();
    QuoteService::shared().initialize(Env::prod);
    hub().setSink(&sink);
  }
  void TearDown() override {
    hub().setSink(nullptr);
    QuoteService::shared().resetForTesting();
    config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
  }
  static ObserverHub& hub() { return QuoteService::shared().observerHub(); }
  void setRights(std::map<MarketType, QuoteLevel> levels, QStringList ignored = {}) {
    QuoteService::shared().syncQuoteRightConf(rights(std::move(levels), std::move(ignored)));
    sink.sent.clear();
  }

  RecordingSink sink;
};

}  // namespace qorvi::quote::test
