#include "app/quote/socket/socket_manager.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/socket_status_detector.h"
#include "app/core/window/window_flag.h"
#include "app/quote/message/message_handler.h"
#include "app/quote/models/request/quote_requests.h"
#include "app/quote/service/quote_service.h"
#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"
#include "statistic/messages.h"
#include "statistic/statistics_manager.h"

namespace qorvi::quote {

using app_core::QORVLog;

namespace {

QString socketMarketText(MarketType market) { return utils::enumText(market); }

}  // namespace

SocketManager& SocketManager::shared() {
  // Never destroyed: its sockets must not outlive the application object at exit.
  static auto* manager = new SocketManager();
  return *manager;
}

SocketManager::SocketManager()
    : _batch([this](const Dispatcher& d, bool everyFrameOnly) {
        if (everyFrameOnly) hub().dispatchFrame(d);
        else hub().dispatch(d);
      }) {}

SocketManager::~SocketManager() { resetForTesting(); }

ObserverHub& SocketManager::hub() const { return QuoteService::shared().observerHub(); }

bool SocketManager::relayed() const {
  // An engine whose window kind is not yet known (tools, tests) keeps its own registry.
  const QString flag = ErrorGuard::instance().windowFlag();
  return !flag.isEmpty() && !window::inMainWindow();
}

void SocketManager::init(Env env) {
  if (!window::inMainWindow()) return;
  hub().setSink(this);
  if (_initialized) {
    _switchConnectionEnv(env);
    return;
  }
  _initialized = true;
  for (const MarketType market : {MarketType::hk, MarketType::sh, MarketType::us}) _initChannel(env, market);
  initEventBusSubscription();
}

std::unique_ptr<WebSocketChannel>& SocketManager::slot(MarketType market) {
  switch (market) {
    case MarketType::hk: return _hk;
    case MarketType::us: return _us;
    case MarketType::sh:
    case MarketType::sz: return _hs;
    default: return _none;
  }
}

WebSocketChannel* SocketManager::channel(MarketType market) const {
  return const_cast<SocketManager*>(this)->slot(market).get();
}

void SocketManager::_initChannel(Env env, MarketType market) {
  const QString url = getSocketUrl(env, market);
  if (url.isEmpty()) return;
  WebSocketChannel::Callbacks callbacks;
  callbacks.onOpen = [this, market] { _handleOpen(market); };
  callbacks.onMessage = [this, market](const QByteArray& bytes) {
    core::SocketStatusDetector::instance().postStream(true);
    _handleMessage(bytes, market);
  };
  callbacks.onError = [this, market](const QString& error) {
    const WebSocketChannel* ch = channel(market);
    _handleError(error, market, ch ? ch->url() : QString());
  };
  callbacks.onStateChanged = [this, market](ChannelConnectionState state) {
    core::SocketStatusDetector::instance().postStream(state == ChannelConnectionState::connected);
    _handleStateChanged(market, state);
  };
  auto& target = slot(market);
  target = std::make_unique<WebSocketChannel>(url, std::move(callbacks), _services);
  target->startConnect();
}

void SocketManager::initEventBusSubscription() {
  _proxySubscription =
      AppUtils::instance().eventBus().on<events::ProxyChangeEvent>([this](const events::ProxyChangeEvent&) {
        _proxyChangeEventListener();
      });
}

void SocketManager::_proxyChangeEventListener() {
  if (!window::inMainWindow()) return;
  for (auto* ch : {_hk.get(), _hs.get(), _us.get()}) {
    if (ch) ch->startConnect();
  }
}

void SocketManager::switchEnv(Env env) { _switchConnectionEnv(env); }

void SocketManager::_switchConnectionEnv(Env env) {
  const std::pair<WebSocketChannel*, MarketType> pairs[] = {
      {_hk.get(), MarketType::hk}, {_hs.get(), MarketType::sh}, {_us.get(), MarketType::us}};
  for (const auto& [ch, market] : pairs) {
    if (!ch) continue;
    const QString url = getSocketUrl(env, market);
    if (url.isEmpty() || url == ch->url()) continue;
    ch->setUrl(url);
    ch->startConnect();
  }
}

void SocketManager::updateQuoteRight(const std::optional<QuoteRightConfig>& before) {
  if (relayed()) return;  // the main window applies rights to the relayed registrations
  // What came under the old rights is delivered under them.
  _batch.flush();
  hub().updateQuoteRight(before);
}

void SocketManager::_sendMessage(const BaseReqMsg& request, MarketType market) {
  if (market == MarketType::unknown) {
    QORVLog::warning(QStringLiteral("A request without a market is not sent: command ") +
                     QString::number(static_cast<int>(request.command())));
    return;
  }
  WebSocketChannel* ch = channel(market);
  if (!ch) return;
  ch->sendMessage(request.toJsonString());
}

void SocketManager::_handleOpen(MarketType market) {
  QORVLog::verbose(QStringLiteral("Channel is open: ") + socketMarketText(market));
}

void SocketManager::_handleMessage(const QByteArray& bytes, MarketType market) {
  MessageHandler::decodeFrame(bytes, [this](Dispatcher&& d) { _queue(std::move(d)); }, market);
}

void SocketManager::_handleError(const QString& error, MarketType market, const QString& url) {
  QORVLog::error(socketMarketText(market) + QStringLiteral(" Connection error occurred: ") + error);
  // Never throws: without a started statistics manager the record is dropped.
  statistic::StatisticsManager4Socket::reportSocketException(statistic::StatisticsManager::current(), error, url);
}

void SocketManager::_handleStateChanged(MarketType market, ChannelConnectionState state) {
  // Observers learn of the state after the pushes that came before it.
  _batch.flush();
  hub().handleStateChanged(market, state);
  QORVLog::verbose(QStringLiteral("SocketStatus changed : ") + utils::enumText(state));
}

void SocketManager::_dispatch(const Dispatcher& dispatcher) { hub().dispatch(dispatcher); }

void SocketManager::_queue(Dispatcher&& dispatcher) { _batch.add(std::move(dispatcher)); }

ObserverToken SocketManager::addObserver(SocketObserver& observer) {
  if (!relayed()) return hub().addObserver(observer);
  if (!_relay) {
    QORVLog::error(QStringLiteral("No quote relay in this window: the observer is not registered"));
    return {};
  }
  _relay->addObserver(observer);
  const std::weak_ptr<SubWindowObserverRelay> relay = _relay;
  return ObserverToken(observer.life(), nullptr, [relay](SocketObserver& o) {
    if (const auto r = relay.lock()) r->removeObserver(o, true);
  });
}

ObserverToken SocketManager::addObserver(const std::shared_ptr<SocketObserver>& observer) {
  if (!relayed()) return hub().addObserver(observer);
  if (!_relay) {
    QORVLog::error(QStringLiteral("No quote relay in this window: the observer is not registered"));
    return {};
  }
  _relay->addObserver(*observer);
  const std::weak_ptr<SubWindowObserverRelay> relay = _relay;
  return ObserverToken(observer->life(), observer, [relay](SocketObserver& o) {
    if (const auto r = relay.lock()) r->removeObserver(o, true);
  });
}

void SocketManager::removeObserver(SocketObserver& observer, bool rmAll) {
  if (!relayed()) {
    hub().removeObserver(observer, rmAll);
    return;
  }
  if (!_relay) {
    QORVLog::error(QStringLiteral("No quote relay in this window: the observer is not removed"));
    return;
  }
  _relay->removeObserver(observer, rmAll);
}

void SocketManager::setSubscriptions(SocketObserver& observer, std::vector<Subscriber> subscriptions) {
  if (!relayed()) {
    hub().setSubscriptions(observer, std::move(subscriptions));
    return;
  }
  if (_relay) _relay->setSubscriptions(observer, std::move(subscriptions));
}

void SocketManager::batchAction() {
  if (!relayed()) {
    hub().batchAction();
    return;
  }
  if (_relay) _relay->batchAction();
}

bool SocketManager::containsObserver(const SocketObserver& observer) const {
  return !relayed() && hub().containsObserver(observer);
}

ObserverHandle SocketManager::subscribeWithListener(std::vector<Subscriber> subscriptions,
                                                    InnerObserver::OnPush onPush,
                                                    InnerObserver::OnQuoteReset onQuoteReset,
                                                    InnerObserver::OnStateChanged onStateChanged,
                                                    InnerObserver::ShouldSubscribeOnConnected shouldSubscribeOnConnected) {
  auto observer = std::make_shared<InnerObserver>(std::move(subscriptions), std::move(onPush), std::move(onQuoteReset),
                                                  std::move(onStateChanged), std::move(shouldSubscribeOnConnected));
  ObserverToken token = addObserver(std::static_pointer_cast<SocketObserver>(observer));
  return ObserverHandle(std::move(token), std::move(observer));
}

ObserverToken SocketManager::addQuoteResetListener(std::function<void(MarketType)> onQuoteReset) {
  return addObserver(std::static_pointer_cast<SocketObserver>(std::make_shared<EventObserver>(std::move(onQuoteReset))));
}

void SocketManager::resetForTesting() {
  _batch.clear();
  _proxySubscription.cancel();
  _hk.reset();
  _hs.reset();
  _us.reset();
  _initialized = false;
  _relay.reset();
  _services = {};
}

}  // namespace qorvi::quote
