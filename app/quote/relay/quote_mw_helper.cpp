#include "app/quote/relay/quote_mw_helper.h"

#include "app/core/utils/request/request_window_method.h"
#include "app/core/window/main_window_info.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/message/message_handler.h"
#include "app/quote/relay/relay_maps.h"
#include "app/quote/socket/web_socket_channel.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "utils/enum_support.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <array>

namespace qorvi::quote {

namespace {

using app_core::QORVLog;
using app_core::request::Delivery;
using app_core::request::HttpError;
using app_core::request::HttpErrorKind;
using app_core::request::HttpResult;
using window::WindowManager;
using window::WMethod;

const QString kAddObserver = QStringLiteral("addObserver");
const QString kUpdateObserver = QStringLiteral("updateObserver");
const QString kRemoveObserver = QStringLiteral("removeObserver");
const QString kBatchAction = QStringLiteral("batchAction");
const QString kRequestByType = QStringLiteral("requestByType");
const QString kOnQuoteChanged = QStringLiteral("onQuoteChanged");
const QString kOnQuoteChanges = QStringLiteral("onQuoteChanges");
const QString kOnQuoteResetRefresh = QStringLiteral("onQuoteResetRefresh");
const QString kOnConnectStatusChanged = QStringLiteral("onConnectStatusChanged");

// A window's gathered pushes go out before they grow past these, whatever
// the turn: in a burst the sub-window starts on the first ones while this
// window still reads the rest (one call per 64 keeps the per-call cost small).
constexpr std::size_t kMaxBatchPushes = 64;
constexpr qsizetype kMaxBatchBytes = 1024 * 1024;

// A relayed request's transport failure crosses as the call's failure, tagged
// with its kind and delivery so that the sub-window reads it as the main
// window did (a receive time-out shows no message, ...).
constexpr std::array<std::pair<HttpErrorKind, const char*>, 8> kKinds{{
    {HttpErrorKind::connectionTimeout, "connectionTimeout"},
    {HttpErrorKind::sendTimeout, "sendTimeout"},
    {HttpErrorKind::receiveTimeout, "receiveTimeout"},
    {HttpErrorKind::badCertificate, "badCertificate"},
    {HttpErrorKind::badResponse, "badResponse"},
    {HttpErrorKind::cancel, "cancel"},
    {HttpErrorKind::connectionError, "connectionError"},
    {HttpErrorKind::unknown, "unknown"},
}};

QString kindName(HttpErrorKind kind) {
  for (const auto& [k, name] : kKinds) {
    if (k == kind) return QString::fromLatin1(name);
  }
  return QStringLiteral("unknown");
}

QString deliveryName(Delivery delivery) {
  switch (delivery) {
    case Delivery::notSent: return QStringLiteral("notSent");
    case Delivery::answered: return QStringLiteral("answered");
    case Delivery::unknown: break;
  }
  return QStringLiteral("unknown");
}

std::runtime_error taggedFailure(const HttpError& error) {
  return std::runtime_error((QStringLiteral("[quote-http:") + kindName(error.kind) + u':' +
                             deliveryName(error.delivery) + QStringLiteral("] ") + error.message)
                                .toStdString());
}

HttpError untag(const QString& text) {
  static const QRegularExpression tag(QStringLiteral("\\[quote-http:([A-Za-z]+):(notSent|answered|unknown)\\] ?(.*)$"),
                                      QRegularExpression::DotMatchesEverythingOption);
  HttpError error;
  error.kind = HttpErrorKind::unknown;
  error.delivery = Delivery::unknown;
  error.message = text;
  const auto match = tag.match(text);
  if (!match.hasMatch()) return error;
  for (const auto& [k, name] : kKinds) {
    if (match.captured(1) == QLatin1String(name)) error.kind = k;
  }
  const QString delivery = match.captured(2);
  error.delivery = delivery == u"notSent" ? Delivery::notSent
                   : delivery == u"answered" ? Delivery::answered
                                             : Delivery::unknown;
  error.message = match.captured(3);
  return error;
}

// The answer map of a response, without its headers: nothing of the main
// window's session crosses.
Json answerOf(const app_core::request::Response& response) {
  Json map = core::response2Map(response);
  map["headers"] = Json::object();
  return map;
}

std::vector<Subscriber> subscribersOf(const Json& data) {
  const Json& list = RelayRead::member(data, "subscriptions");
  if (!list.is_array()) throw RelayMapError("subscriptions is not a list");
  std::vector<Subscriber> subscribers;
  subscribers.reserve(list.size());
  for (const Json& map : list) subscribers.push_back(SubscriberMap::fromMap(map));
  return subscribers;
}

QString observerIdOf(const Json& data) {
  const QString id = RelayRead::text(data, "observerId");
  if (id.isEmpty()) throw RelayMapError("observerId is empty");
  return id;
}

}  // namespace

std::shared_ptr<QuoteMWHelper> QuoteMWHelper::shared() {
  static const std::shared_ptr<QuoteMWHelper> helper = std::make_shared<QuoteMWHelper>();
  return helper;
}

void QuoteMWHelper::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(kGroup, [] { return shared(); });
  WindowManager::instance().addWindowDestroyListener([](qint64 id) { shared()->removeWindow(id); });
}

void QuoteMWHelper::installInSubWindow() {
  SocketManager::shared().setSubWindowRelay(shared());
  QuoteHttpAdapter::setRelayExchange(
      [](QString key, Json request) { return shared()->requestByType(std::move(key), std::move(request)); });
}

// ---- sub-window side ----

void QuoteMWHelper::addObserver(SocketObserver& observer) {
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Stored before it is sent: a push may reach this window before the main
  // window answers, never before the entry exists.
  _observers[id] = SubWindowEntry{observer.life(), ++_nextSequence};
  auto& listeners = observer.life()->listeners;
  const bool listening = std::any_of(listeners.begin(), listeners.end(), [this](const auto& weak) {
    return weak.lock().get() == static_cast<detail::ObserverDeathListener*>(this);
  });
  if (!listening) listeners.push_back(std::weak_ptr<detail::ObserverDeathListener>(shared_from_this()));
  Json subscriptions = Json::array();
  for (const Subscriber& s : observer.subscriptions()) subscriptions.push_back(SubscriberMap::toMap(s));
  for (const Subscriber& s : observer.subscribeContent()) subscriptions.push_back(SubscriberMap::toMap(s));
  Json data = Json::object();
  data["observerId"] = json::str(id);
  data["subscriptions"] = std::move(subscriptions);
  data["autoSubscribe"] = observer.autoSubscribe();
  data["reconnectSubscribe"] = observer.reconnectSubscribe();
  sendToMain(kAddObserver, std::move(data));
}

void QuoteMWHelper::removeObserver(SocketObserver& observer, bool rmAll) {
  if (rmAll) {
    removeAllOf(observer.observerId());
    return;
  }
  // One registration: the one made last (each may carry other subscriptions).
  auto latest = _observers.end();
  for (auto it = _observers.begin(); it != _observers.end(); ++it) {
    if (it->second.life->id == observer.observerId() &&
        (latest == _observers.end() || it->second.sequence > latest->second.sequence)) {
      latest = it;
    }
  }
  if (latest == _observers.end()) return;
  const QString id = latest->first;
  _observers.erase(latest);
  sendToMain(kRemoveObserver, Json{{"observerId", id.toStdString()}});
}

void QuoteMWHelper::removeAllOf(quint64 lifeId) {
  QStringList removed;
  for (auto it = _observers.begin(); it != _observers.end();) {
    if (it->second.life->id == lifeId) {
      removed << it->first;
      it = _observers.erase(it);
    } else {
      ++it;
    }
  }
  for (const QString& id : removed) sendToMain(kRemoveObserver, Json{{"observerId", id.toStdString()}});
}

void QuoteMWHelper::setSubscriptions(SocketObserver& observer, std::vector<Subscriber> subscriptions) {
  Json list = Json::array();
  for (const Subscriber& s : subscriptions) list.push_back(SubscriberMap::toMap(s));
  for (const auto& [id, entry] : _observers) {
    if (entry.life->id != observer.observerId()) continue;
    sendToMain(kUpdateObserver, Json{{"observerId", id.toStdString()}, {"subscriptions", list}});
  }
}

void QuoteMWHelper::observerDestroyed(quint64 observerId) { removeAllOf(observerId); }

void QuoteMWHelper::batchAction() { sendToMain(kBatchAction, Json::object()); }

void QuoteMWHelper::sendToMain(const QString& name, Json data) {
  WMethod method{name, kGroup, std::move(data)};
  async::spawn([method = std::move(method)]() -> QCoro::Task<void> {
    try {
      QCoro::Task<Json> asked = WindowManager::instance().invokeMethod(method, window::kMainWindowId);
      co_await std::move(asked);
    } catch (const std::exception& e) {
      QORVLog::error(QStringLiteral("quote relay: ") + method.name + QStringLiteral(" failed: ") +
                     QString::fromUtf8(e.what()));
    }
  });
}

QCoro::Task<HttpResult> QuoteMWHelper::requestByType(QString key, Json request) {
  Json data = Json::object();
  data["type"] = json::str(key);
  data["request"] = std::move(request);
  WMethod method{kRequestByType, kGroup, std::move(data)};
  Json answer;
  try {
    // No channel time-out: the main window's adapter bounds the exchange.
    QCoro::Task<Json> asked = WindowManager::instance().invokeMethodUntilAnswered(std::move(method));
    answer = co_await std::move(asked);
  } catch (const window::WindowCallError& e) {
    HttpError error = untag(QString::fromUtf8(e.what()));
    if (e.code() == window::WindowCallError::kNoSuchWindow || e.code() == window::WindowCallError::kTooLarge) {
      error.delivery = Delivery::notSent;
    }
    co_return HttpResult(std::move(error));
  } catch (const std::exception& e) {
    co_return HttpResult(untag(QString::fromUtf8(e.what())));
  }
  try {
    co_return HttpResult(core::map2Response(answer));
  } catch (const std::exception& e) {
    HttpError error;
    error.kind = HttpErrorKind::unknown;
    error.delivery = Delivery::unknown;
    error.message = QString::fromUtf8(e.what());
    co_return HttpResult(std::move(error));
  }
}

// ---- main side ----

void QuoteMWHelper::sendToWindow(qint64 windowId, const QString& name, Json data) {
  // Not awaited: the channel keeps one sender's calls in order, and a window
  // that is gone only loses what it can no longer show.
  WMethod method{name, kGroup, std::move(data)};
  async::spawn([method = std::move(method), windowId]() -> QCoro::Task<void> {
    try {
      QCoro::Task<Json> asked = WindowManager::instance().invokeMethod(method, windowId);
      co_await std::move(asked);
    } catch (const std::exception&) {
    }
  });
}

void QuoteMWHelper::onQuoteChanged(qint64 windowId, const QString& observerId, const Dispatcher& dispatcher) {
  PendingWindow& pending = _pending[windowId];
  // The observers one frame matched come one after another with the same
  // buffer: the frame crosses once with all their ids.
  if (!pending.pushes.empty()) {
    PendingPush& last = pending.pushes.back();
    if (last.originData.constData() == dispatcher.originData.constData() &&
        last.originData.size() == dispatcher.originData.size() && last.cmd == dispatcher.cmd &&
        last.market == dispatcher.market) {
      last.observerIds.push_back(json::str(observerId));
      return;
    }
  }
  pending.pushes.push_back(PendingPush{dispatcher.cmd, dispatcher.market, dispatcher.originData,
                                       Json::array({json::str(observerId)})});
  pending.bytes += dispatcher.originData.size();
  if (pending.pushes.size() >= kMaxBatchPushes || pending.bytes >= kMaxBatchBytes) {
    flushPushes(windowId);
    return;
  }
  if (_flushQueued) return;
  _flushQueued = true;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->flushAllPushes();
      },
      Qt::QueuedConnection);
}

void QuoteMWHelper::flushPushes(qint64 windowId) {
  const auto it = _pending.find(windowId);
  if (it == _pending.end()) return;
  PendingWindow pending = std::move(it->second);
  _pending.erase(it);
  if (pending.pushes.empty()) return;
  // One frame for one observer goes as the plain call.
  if (pending.pushes.size() == 1 && pending.pushes.front().observerIds.size() == 1) {
    PendingPush& only = pending.pushes.front();
    Dispatcher d;
    d.cmd = only.cmd;
    d.market = only.market;
    d.originData = std::move(only.originData);
    Json data = Json::object();
    data["observerId"] = std::move(only.observerIds.front());
    data["dispatcher"] = DispatcherMap::toMap(d);
    sendToWindow(windowId, kOnQuoteChanged, std::move(data));
    return;
  }
  Json list = Json::array();
  for (PendingPush& push : pending.pushes) {
    Dispatcher d;
    d.cmd = push.cmd;
    d.market = push.market;
    d.originData = std::move(push.originData);
    Json entry = Json::object();
    entry["observerIds"] = std::move(push.observerIds);
    entry["dispatcher"] = DispatcherMap::toMap(d);
    list.push_back(std::move(entry));
  }
  Json data = Json::object();
  data["pushes"] = std::move(list);
  sendToWindow(windowId, kOnQuoteChanges, std::move(data));
}

void QuoteMWHelper::flushAllPushes() {
  _flushQueued = false;
  while (!_pending.empty()) flushPushes(_pending.begin()->first);
}

void QuoteMWHelper::onQuoteResetRefresh(qint64 windowId, const QString& observerId, MarketType market) {
  flushPushes(windowId);
  Json data = Json::object();
  data["observerId"] = json::str(observerId);
  data["marketEnumIndex"] = utils::enumIndex(market);
  sendToWindow(windowId, kOnQuoteResetRefresh, std::move(data));
}

void QuoteMWHelper::onConnectStatusChanged(qint64 windowId, const QString& observerId, MarketType market,
                                           ChannelConnectionState state) {
  flushPushes(windowId);
  Json data = Json::object();
  data["observerId"] = json::str(observerId);
  data["marketEnumIndex"] = utils::enumIndex(market);
  data["statusEnumIndex"] = utils::enumIndex(state);
  sendToWindow(windowId, kOnConnectStatusChanged, std::move(data));
}

void QuoteMWHelper::removeWindow(qint64 windowId) {
  _pending.erase(windowId);
  std::vector<RelayEntry> leaving;
  for (auto it = _mwChannelObservers.begin(); it != _mwChannelObservers.end();) {
    if (it->second.observer->ownerWindowId() == windowId) {
      leaving.push_back(std::move(it->second));
      it = _mwChannelObservers.erase(it);
    } else {
      ++it;
    }
  }
  for (RelayEntry& entry : leaving) {
    SocketManager::shared().removeObserver(*entry.observer, true);
    entry.token.dispose();
  }
  if (!leaving.empty()) {
    QORVLog::info(QStringLiteral("quote relay: ") + QString::number(leaving.size()) +
                  QStringLiteral(" observers of window ") + QString::number(windowId) + QStringLiteral(" removed"));
  }
}

Json QuoteMWHelper::mainAddObserver(qint64 from, const Json& data) {
  const QString id = observerIdOf(data);
  std::vector<Subscriber> subscriptions = subscribersOf(data);
  const bool autoSubscribe = RelayRead::flag(data, "autoSubscribe");
  const bool reconnectSubscribe = RelayRead::flag(data, "reconnectSubscribe");
  if (const auto known = _mwChannelObservers.find(id); known != _mwChannelObservers.end()) {
    if (known->second.observer->ownerWindowId() != from) throw RelayMapError("observerId belongs to another window");
    Json update = Json::object();
    update["observerId"] = json::str(id);
    update["subscriptions"] = data.at("subscriptions");
    return mainUpdateObserver(from, update);
  }
  auto observer = std::make_shared<MWChannelObserver>(id, from, std::move(subscriptions), autoSubscribe,
                                                      reconnectSubscribe);
  ObserverToken token = SocketManager::shared().addObserver(std::static_pointer_cast<SocketObserver>(observer));
  _mwChannelObservers[id] = RelayEntry{std::move(observer), std::move(token)};
  return Json("");
}

Json QuoteMWHelper::mainUpdateObserver(qint64 from, const Json& data) {
  const QString id = observerIdOf(data);
  std::vector<Subscriber> subscriptions = subscribersOf(data);
  const auto it = _mwChannelObservers.find(id);
  if (it == _mwChannelObservers.end()) return Json("");
  if (it->second.observer->ownerWindowId() != from) throw RelayMapError("observerId belongs to another window");
  MWChannelObserver& observer = *it->second.observer;
  observer.setSubscriptionList(subscriptions);
  SocketManager::shared().setSubscriptions(observer, std::move(subscriptions));
  return Json("");
}

Json QuoteMWHelper::mainRemoveObserver(qint64 from, const Json& data) {
  const QString id = observerIdOf(data);
  const auto it = _mwChannelObservers.find(id);
  if (it == _mwChannelObservers.end()) return Json("");
  if (it->second.observer->ownerWindowId() != from) throw RelayMapError("observerId belongs to another window");
  RelayEntry entry = std::move(it->second);
  _mwChannelObservers.erase(it);
  SocketManager::shared().removeObserver(*entry.observer, false);
  entry.token.dispose();
  return Json("");
}

QCoro::Task<Json> QuoteMWHelper::mainRequestByType(Json data) {
  const auto type = data.find("type");
  if (type == data.end() || type->is_null()) co_return Json("");
  if (!type->is_string()) throw RelayMapError("type is not a text");
  const QString key = json::qstr(*type);
  Json request = RelayRead::member(data, "request");
  if (!request.is_object()) throw RelayMapError("request is not a JSON object");
  // Refuses (nothing sent) an unknown adapter, a path outside the quote API
  // and any method but POST and GET.
  QCoro::Task<HttpResult> sent = HttpManager::shared().requestByType(key, std::move(request));
  const HttpResult result = co_await std::move(sent);
  if (result) co_return answerOf(result.value());
  const HttpError& error = result.error();
  // A status the client does not accept crosses as the answer it was, so the
  // sub-window reads the status as the main window would.
  if (error.kind == HttpErrorKind::badResponse && error.response && error.response->statusCode > 0) {
    co_return answerOf(*error.response);
  }
  throw taggedFailure(error);
}

// ---- sub-window: replay ----

SocketObserver* QuoteMWHelper::subWindowObserver(const Json& data) const {
  const QString id = observerIdOf(data);
  const auto it = _observers.find(id);
  if (it == _observers.end()) return nullptr;
  return it->second.life->observer;
}

Json QuoteMWHelper::subReplay(const Json& data) {
  // Read whole before the observer is looked up: malformed data fails the
  // call whoever it names.
  const Json& map = RelayRead::member(data, "dispatcher");
  const auto cmd = RelayRead::enumAt<MessageRespCmd>(map, "cmdEnumIndex");
  const auto market = RelayRead::enumAt<MarketType>(map, "marketEnumIndex");
  const Json& origin = RelayRead::member(map, "originData");
  if (!origin.is_string()) throw RelayMapError("originData is not a text");
  const QByteArray bytes = OriginData::decode(origin.get_ref<const std::string&>());
  SocketObserver* observer = subWindowObserver(data);
  if (!observer) return Json("");
  const std::shared_ptr<detail::ObserverLife> life = observer->life();
  const std::shared_ptr<SocketObserver> keep = observer->weak_from_this().lock();
  MessageHandler::handleMessage(QString::number(MessageRespCmdConvert::code(cmd)), bytes,
                                [&life](const Dispatcher& d) {
                                  if (SocketObserver* o = life->observer) o->onQuoteChanged(d);
                                },
                                market);
  return Json("");
}

Json QuoteMWHelper::subReplayBatch(const Json& data) {
  const Json& list = RelayRead::member(data, "pushes");
  if (!list.is_array()) throw RelayMapError("pushes is not a list");
  // Read whole before anything is delivered: a malformed batch fails the
  // call and reaches no observer.
  struct Entry {
    MessageRespCmd cmd;
    MarketType market;
    QByteArray bytes;
    std::vector<QString> ids;
  };
  std::vector<Entry> entries;
  entries.reserve(list.size());
  for (const Json& item : list) {
    const Json& map = RelayRead::member(item, "dispatcher");
    const Json& ids = RelayRead::member(item, "observerIds");
    if (!ids.is_array() || ids.empty()) throw RelayMapError("observerIds is not a list of ids");
    Entry entry{RelayRead::enumAt<MessageRespCmd>(map, "cmdEnumIndex"),
                RelayRead::enumAt<MarketType>(map, "marketEnumIndex"), {}, {}};
    const Json& origin = RelayRead::member(map, "originData");
    if (!origin.is_string()) throw RelayMapError("originData is not a text");
    entry.bytes = OriginData::decode(origin.get_ref<const std::string&>());
    for (const Json& id : ids) {
      if (!id.is_string() || id.get_ref<const std::string&>().empty()) throw RelayMapError("an observerId is not a text");
      entry.ids.push_back(json::qstr(id));
    }
    entries.push_back(std::move(entry));
  }
  for (const Entry& entry : entries) {
    // Decoded once into this window's cache; each observer then gets every
    // dispatch of the frame, as a frame of its own would give it. A frame that
    // fails is logged and the rest still arrive, as on a socket.
    try {
      std::vector<Dispatcher> dispatched;
      MessageHandler::handleMessage(QString::number(MessageRespCmdConvert::code(entry.cmd)), entry.bytes,
                                    [&dispatched](const Dispatcher& d) { dispatched.push_back(d); }, entry.market);
      for (const QString& id : entry.ids) {
        const auto it = _observers.find(id);
        if (it == _observers.end()) continue;
        const std::shared_ptr<detail::ObserverLife> life = it->second.life;
        SocketObserver* observer = life->observer;
        if (!observer) continue;
        const std::shared_ptr<SocketObserver> keep = observer->weak_from_this().lock();
        for (const Dispatcher& d : dispatched) {
          if (SocketObserver* o = life->observer) o->onQuoteChanged(d);
        }
      }
    } catch (const std::exception& e) {
      QORVLog::error(QStringLiteral("quote relay: a relayed frame failed: ") + QString::fromUtf8(e.what()));
    }
  }
  return Json("");
}

// ---- both sides ----

QCoro::Task<Json> QuoteMWHelper::onCall(qint64 fromWindowId, QString name, Json data) {
  if (!data.is_object()) {
    if (name == kRequestByType || name == kAddObserver || name == kUpdateObserver || name == kRemoveObserver ||
        name == kOnQuoteChanged || name == kOnQuoteChanges || name == kOnQuoteResetRefresh ||
        name == kOnConnectStatusChanged) {
      throw RelayMapError("the data is not a JSON object");
    }
    co_return Json(nullptr);
  }
  if (name == kRequestByType) {
    QCoro::Task<Json> answering = mainRequestByType(std::move(data));
    co_return co_await std::move(answering);
  }
  if (name == kAddObserver) co_return mainAddObserver(fromWindowId, data);
  if (name == kBatchAction) {
    // Only the main window holds the registry; elsewhere the call means nothing.
    if (window::inMainWindow()) SocketManager::shared().batchAction();
    co_return Json("");
  }
  if (name == kUpdateObserver) co_return mainUpdateObserver(fromWindowId, data);
  if (name == kRemoveObserver) co_return mainRemoveObserver(fromWindowId, data);
  if (name == kOnQuoteChanged) co_return subReplay(data);
  if (name == kOnQuoteChanges) co_return subReplayBatch(data);
  if (name == kOnQuoteResetRefresh) {
    const auto market = RelayRead::enumAt<MarketType>(data, "marketEnumIndex");
    if (SocketObserver* observer = subWindowObserver(data)) {
      const std::shared_ptr<SocketObserver> keep = observer->weak_from_this().lock();
      observer->onQuoteResetRefresh(market);
    }
    co_return Json("");
  }
  if (name == kOnConnectStatusChanged) {
    const auto market = RelayRead::enumAt<MarketType>(data, "marketEnumIndex");
    const auto state = RelayRead::enumAt<ChannelConnectionState>(data, "statusEnumIndex");
    if (SocketObserver* observer = subWindowObserver(data)) {
      const std::shared_ptr<SocketObserver> keep = observer->weak_from_this().lock();
      observer->onConnectStatusChanged(market, state);
    }
    co_return Json("");
  }
  co_return Json(nullptr);
}

void QuoteMWHelper::resetForTesting() {
  _observers.clear();
  _pending.clear();
  auto relays = std::exchange(_mwChannelObservers, {});
  for (auto& [id, entry] : relays) {
    SocketManager::shared().removeObserver(*entry.observer, true);
    entry.token.dispose();
  }
}

}  // namespace qorvi::quote
