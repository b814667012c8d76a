#include "app/quote/grey_market/grey_market_quote_provider.h"

#include "app/config/deployment_settings.h"
#include "app/config/settings.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/server_time_util.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_codes.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/http_log_interceptor.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "decimal/decimal.h"
#include "streams/event_bus.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

namespace qorvi::quote {

namespace {

using app_core::QORVLog;
using app_core::request::CancelToken;
using app_core::request::HttpResult;
using app_core::request::SseEvent;
using app_core::request::SseReader;
using config::DeploymentSettings;
using core::CError;
using core::ErrorType;
using core::Failure;
using core::Success;

const QString kGroup = QStringLiteral("grey_market");
const QString kTokenFail = QStringLiteral("get token fail");

GreyMarketHooks& hooksSlot() {
  static GreyMarketHooks hooks;
  return hooks;
}

CError parserError(const QString& message) { return CError{.type = ErrorType::parser, .msg = message}; }

QCoro::Task<void> readyTask() { co_return; }

// A 401 or 403 from the grey-market host: the token was refused.
bool tokenRefused(const HttpResult& result) {
  if (result) return false;
  const auto& response = result.error().response;
  return response && (response->statusCode == 401 || response->statusCode == 403);
}

// The text of a real number as the service's other fields carry it: the
// shortest form that reads back the same, whole numbers with ".0".
QString shortestReal(double value) {
  if (!std::isfinite(value)) return QString::number(value);
  const double magnitude = std::abs(value);
  QString text = (magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21))
                     ? QString::number(value, 'g', QLocale::FloatingPointShortest)
                     : QString::number(value, 'f', QLocale::FloatingPointShortest);
  if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'E')) text += QStringLiteral(".0");
  return text;
}

// A member of the fallback's element as a decimal number; 0 when absent or unreadable.
Decimal decimalAt(const Json& element, const char* key) {
  if (!element.is_object()) return Decimal(0);
  const auto it = element.find(key);
  if (it == element.end()) return Decimal(0);
  std::optional<Decimal> parsed;
  if (it->is_number_integer()) {
    parsed = Decimal(it->get<std::int64_t>());
  } else if (it->is_number()) {
    parsed = Decimal::parse(QString::number(it->get<double>(), 'g', QLocale::FloatingPointShortest));
  } else if (it->is_string()) {
    parsed = Decimal::parse(QString::fromStdString(it->get_ref<const std::string&>()).trimmed());
  }
  return parsed.value_or(Decimal(0));
}

QString textAt(const Json& element, const char* key) {
  if (!element.is_object()) return {};
  const auto it = element.find(key);
  if (it == element.end() || it->is_null()) return {};
  if (it->is_string()) return QString::fromStdString(it->get_ref<const std::string&>());
  return QString::fromStdString(it->dump());
}

GreyText listText(const Json& element, const char* key) {
  const auto it = element.find(key);
  if (it == element.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::runtime_error(std::string(key) + " is not a text");
  return QString::fromStdString(it->get_ref<const std::string&>());
}

QList<GreyMarketQuote> readGreyList(const Json& payload) {
  const auto it = payload.find("output");
  if (it == payload.end() || !it->is_array()) throw std::runtime_error("output is not a list");
  QList<GreyMarketQuote> list;
  list.reserve(qsizetype(it->size()));
  for (const Json& element : *it) {
    if (!element.is_object()) throw std::runtime_error("grey list entry is not a map");
    const GreyText name = listText(element, "stockName");
    list.append(GreyMarketQuote(
        {.shortStockCode = listText(element, "stockCode"), .englishName = name, .tcChineseName = name, .simChineseName = name}));
  }
  return list;
}

QString pathKey(const QString& key) { return QString::fromLatin1(QUrl::toPercentEncoding(key)); }

QCoro::Task<Json> callMain(const QString& name, Json data) {
  try {
    QCoro::Task<Json> asked =
        window::WindowManager::instance().invokeMethod(window::WMethod{name, kGroup, std::move(data)});
    co_return co_await std::move(asked);
  } catch (const std::exception& e) {
    QORVLog::warning(QStringLiteral("grey_market call failed: ") + QString::fromUtf8(e.what()));
    co_return Json(nullptr);
  }
}

}  // namespace

void GreyMarketHooks::install(GreyMarketHooks hooks) { hooksSlot() = std::move(hooks); }
const GreyMarketHooks& GreyMarketHooks::installed() { return hooksSlot(); }

// ---- subscriptions and runs

void QuoteSubscription::cancel() {
  if (provider) provider->cancelSubscription(*this);
}

std::shared_ptr<StatefulCompleter> StatefulCompleter::wrapInCompleter(QCoro::Task<HttpResult> run, CancelToken cancelToken) {
  auto record = std::make_shared<StatefulCompleter>();
  record->cancelToken = std::move(cancelToken);
  std::weak_ptr<StatefulCompleter> weak = record;
  const async::Completer<HttpResult> completer = record->completer;
  async::spawn([](QCoro::Task<HttpResult> task, std::weak_ptr<StatefulCompleter> weak,
                  async::Completer<HttpResult> completer) -> QCoro::Task<void> {
    HttpResult result = co_await std::move(task);
    if (auto r = weak.lock()) r->succeeded = static_cast<bool>(result);
    completer.complete(std::move(result));
  }(std::move(run), weak, completer));
  return record;
}

// ---- the store

GreyMarketQuote GreyMarketStates::quote(const QString& code) const {
  const auto it = quotes->find(toGreyMarketStockCode(code));
  if (it != quotes->end()) return it.value();
  for (const GreyMarketQuote& entry : quoteList.value()) {
    if (entry.stockCode() && entry.stockCode()->compare(code, Qt::CaseInsensitive) == 0) return entry;
  }
  return GreyMarketQuote();
}

bool GreyMarketStates::isInGreyList(const QString& symbol) const {
  for (const GreyMarketQuote& entry : quoteList.value()) {
    if (entry.stockCode() && entry.stockCode()->compare(symbol, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// ---- the provider

GreyMarketQuoteProvider& GreyMarketQuoteProvider::shared() {
  // Owned by the application object, so it goes before Qt does.
  static QPointer<GreyMarketQuoteProvider> provider;
  if (!provider) {
    provider = new GreyMarketQuoteProvider(AppUtils::instance().eventBus());
    provider->setParent(QCoreApplication::instance());
  }
  return *provider;
}

GreyMarketQuoteProvider::GreyMarketQuoteProvider(streams::EventBus& bus) {
  const auto tier = config::Settings::isProd() ? DeploymentSettings::QuoteTier::prod : DeploymentSettings::QuoteTier::test;
  app_core::request::RequestConfig requestConfig;
  requestConfig.baseUrl = DeploymentSettings::shared().greyMarketBase(tier);
  _request = std::make_unique<app_core::request::Request>(requestConfig, [](app_core::request::Request&) {
    return std::vector<app_core::request::InterceptorPtr>{std::make_shared<app_core::request::HttpLogInterceptor>()};
  });
  async::spawn(initChangeNotifier());
  _eventSubscription = bus.on<events::TradeAccountStatusChangedEvent>([this](const events::TradeAccountStatusChangedEvent& e) {
    if (e.isLogin) async::spawn(fetchGreyMarketList());
  });
  async::spawn(loadTradeDayType());
  async::spawn(loadServerTime());
}

GreyMarketQuoteProvider::~GreyMarketQuoteProvider() {
  for (auto& [key, record] : _completers) {
    if (record) record->cancelToken.cancel();
  }
}

Json GreyMarketQuoteProvider::sharedData() const {
  Json list = Json::array();
  for (const GreyMarketQuote& quote : states().quoteList.value()) list.push_back(quote.toJson());
  Json out = Json::object();
  out["quoteList"] = json::dump(list);
  // The quotes belong to the main window; a sub-window's copy may be older.
  if (window::inMainWindow()) {
    Json quotes = Json::object();
    for (auto it = states().quotes->begin(); it != states().quotes->end(); ++it) {
      quotes[it.key().toStdString()] = it.value().toJson();
    }
    out["quotes"] = json::dump(quotes);
  }
  return out;
}

void GreyMarketQuoteProvider::onDataShared(const Json& data) {
  if (!data.is_object()) return;
  try {
    if (const auto it = data.find("quoteList"); it != data.end() && it->is_string()) {
      const std::optional<Json> list = json::parse(it->get_ref<const std::string&>());
      if (!list || !list->is_array()) throw std::runtime_error("quoteList is not a list");
      QList<GreyMarketQuote> quotes;
      for (const Json& element : *list) quotes.append(GreyMarketQuote::fromJson(element));
      states().quoteList.onlyUpdateValue(std::move(quotes));
    }
    if (const auto it = data.find("quotes"); it != data.end() && it->is_string()) {
      const std::optional<Json> map = json::parse(it->get_ref<const std::string&>());
      if (!map || !map->is_object()) throw std::runtime_error("quotes is not a map");
      GreyQuoteMap quotes;
      for (const auto& [key, value] : map->items()) {
        quotes.insert(QString::fromStdString(key), GreyMarketQuote::fromJson(value));
      }
      states().quotes.onlyUpdateValue(std::move(quotes));
    }
  } catch (const std::exception& e) {
    QORVLog::warning(QStringLiteral("grey-market shared state not applied: ") + QString::fromUtf8(e.what()));
  }
}

QCoro::Task<void> GreyMarketQuoteProvider::init() {
  QCoro::Task<void> started = runOnlyInMain([this]() -> QCoro::Task<void> {
    _daemon = clock::defaultClock().repeating(std::chrono::milliseconds(kDaemonMs), [this] { daemonTick(); });
    co_return;
  });
  co_await std::move(started);
}

// ---- the grey list

QCoro::Task<core::Result<QList<GreyMarketQuote>, CError>> GreyMarketQuoteProvider::fetchGreyMarketList() {
  const async::Alive alive = async::guard(this);
  core::BrokerPostOptions options;
  options.data = Json{{"tradeDate", clock::defaultClock().todayIn(clock::kHongKong).toString(QStringLiteral("yyyyMMdd")).toStdString()}};
  QCoro::Task<core::Result<Json, CError>> sent =
      core::BrokerRequest::post<Json>(kListPath, std::move(options), [](const Json& payload) { return payload; });
  const core::Result<Json, CError> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return Failure(answer.failure());
  core::Result<QList<GreyMarketQuote>, CError> result = Failure(parserError(QStringLiteral("数据解析异常")));
  try {
    result = Success(readGreyList(answer.success()));
  } catch (const std::exception& e) {
    QORVLog::debug(QStringLiteral("数据解析异常: ") + QString::fromUtf8(e.what()));
    co_return result;
  }
  if (!alive) co_return result;
  QStringList symbols;
  for (const GreyMarketQuote& quote : result.success()) {
    const GreyText& code = quote.stockCode();
    if (code && !code->isEmpty() && code->endsWith(QStringLiteral(".hk"), Qt::CaseInsensitive)) symbols << *code;
  }
  if (!symbols.isEmpty()) {
    QCoro::Task<QuoteModels> loading = QuoteFetchHandler::getSecurityStaticInfo(symbols);
    co_await std::move(loading);
    if (!alive) co_return result;
  }
  QList<GreyMarketQuote> named;
  named.reserve(result.success().size());
  for (const GreyMarketQuote& quote : result.success()) {
    std::optional<QString> name;
    if (quote.stockCode()) name = CacheManager::shared().getQuoteModel(*quote.stockCode())->name;
    named.append(name ? quote.copyWith({.tcChineseName = name, .simChineseName = name}) : quote);
  }
  states().quoteList = std::move(named);
  co_return result;
}

QCoro::Task<void> GreyMarketQuoteProvider::fetchGreyMarketListOnSearch() {
  const qint64 now = clock::defaultClock().monotonicMs();
  if (_lastSearchFetchTime && now - *_lastSearchFetchTime < kSearchFetchGapMs) co_return;
  const async::Alive alive = async::guard(this);
  QCoro::Task<core::Result<QList<GreyMarketQuote>, CError>> fetching = fetchGreyMarketList();
  const auto result = co_await std::move(fetching);
  if (alive && result.isSuccess()) _lastSearchFetchTime = clock::defaultClock().monotonicMs();
}

// ---- the service's token and single quotes

QCoro::Task<core::Result<QString, CError>> GreyMarketQuoteProvider::getToken() {
  // Sub-windows ask the main window for quotes and never log in themselves.
  if (!window::inMainWindow()) co_return Failure(parserError(kTokenFail));
  const DeploymentSettings& settings = DeploymentSettings::shared();
  const QString user = settings.value(DeploymentSettings::Value::greyMarketUser);
  const QString password = settings.secret(config::Settings::isProd() ? DeploymentSettings::Secret::greyMarketPasswordProd
                                                                       : DeploymentSettings::Secret::greyMarketPasswordTest);
  if (user.isEmpty() || password.isEmpty()) co_return Failure(parserError(kTokenFail));
  const async::Alive alive = async::guard(this);
  app_core::request::CallOptions call;
  call.method = QStringLiteral("POST");
  call.body = Json{{"username", user.toStdString()}, {"password", password.toStdString()}};
  call.headers.set("Content-Type", "application/json");
  QCoro::Task<HttpResult> sent = _request->request(kLoginPath, std::move(call));
  const HttpResult result = co_await std::move(sent);
  if (!result) co_return Failure(parserError(result.error().message));
  const app_core::request::Response& response = result.value();
  if (response.statusCode != 200) {
    co_return Failure(parserError(QString::number(response.statusCode) + u' ' + QString::fromUtf8(response.rawBody)));
  }
  const Json& data = response.data ? *response.data : Json(nullptr);
  const auto it = data.is_object() ? data.find("jwttoken") : data.end();
  if (!data.is_object() || it == data.end() || !it->is_string()) {
    co_return Failure(parserError(QStringLiteral("no jwttoken in the login answer")));
  }
  const QString token = QString::fromStdString(it->get_ref<const std::string&>());
  if (alive) states().token = token;
  co_return Success(token);
}

QCoro::Task<std::optional<QString>> GreyMarketQuoteProvider::ensureToken() {
  const QString token = states().token.value();
  if (!token.trimmed().isEmpty()) co_return token;
  QCoro::Task<core::Result<QString, CError>> login = getToken();
  const auto result = co_await std::move(login);
  if (result.isFailure()) co_return std::nullopt;
  co_return result.success();
}

QCoro::Task<GreyResult> GreyMarketQuoteProvider::fetchGreyMarketQuote(QString code) {
  if (window::inMainWindow()) {
    QCoro::Task<GreyResult> fetching = fetchQuoteInMain(std::move(code));
    co_return co_await std::move(fetching);
  }
  QCoro::Task<Json> asked = callMain(QStringLiteral("fetchQuote"), Json{{"code", code.toStdString()}});
  const Json answer = co_await std::move(asked);
  if (answer.is_object() && answer.contains("quote")) {
    try {
      co_return Success(GreyMarketQuote::fromJson(answer["quote"]));
    } catch (const std::exception& e) {
      co_return Failure(parserError(QString::fromUtf8(e.what())));
    }
  }
  if (answer.is_object() && answer.contains("error") && answer["error"].is_string()) {
    co_return Failure(parserError(json::qstr(answer["error"])));
  }
  co_return Failure(parserError(QStringLiteral("the main window did not answer")));
}

QCoro::Task<GreyResult> GreyMarketQuoteProvider::fetchQuoteInMain(QString code) {
  const async::Alive alive = async::guard(this);
  const QString key = toGreyMarketStockCode(code);
  QCoro::Task<std::optional<QString>> tokenWait = ensureToken();
  std::optional<QString> token = co_await std::move(tokenWait);
  if (!alive) co_return Failure(parserError(kTokenFail));
  if (!token) co_return Failure(parserError(kTokenFail));
  HttpResult result;
  for (int attempt = 0;; ++attempt) {
    app_core::request::CallOptions call;
    call.method = QStringLiteral("GET");
    call.headers.set("Content-Type", "application/json");
    call.headers.set("Authorization", ("Bearer " + *token).toUtf8());
    QCoro::Task<HttpResult> sent = _request->request(kQuotePath + pathKey(key), std::move(call));
    result = co_await std::move(sent);
    if (!alive) co_return Failure(parserError(QStringLiteral("disposed")));
    if (attempt > 0 || !tokenRefused(result)) break;
    // A refused token is never reused: log in once more and try again.
    states().token.onlyUpdateValue(QString());
    QCoro::Task<std::optional<QString>> relogin = ensureToken();
    token = co_await std::move(relogin);
    if (!alive || !token) co_return Failure(parserError(kTokenFail));
  }
  if (!result) co_return Failure(parserError(result.error().message));
  const Json data = result.value().data ? *result.value().data : Json(nullptr);
  if (!data.is_object()) co_return Failure(parserError(QStringLiteral("the quote answer is not a map")));
  GreyMarketQuote quote;
  try {
    quote = GreyMarketQuote::fromJson(data);
  } catch (const std::exception& e) {
    co_return Failure(parserError(QString::fromUtf8(e.what())));
  }
  if (GreyMarketQuote::isJsonEmpty(data)) {
    QCoro::Task<GreyResult> falling = fallbackQuote(key, code, std::move(quote));
    GreyResult fallback = co_await std::move(falling);
    if (!alive || fallback.isFailure()) co_return fallback;
    quote = fallback.success();
  }
  if (quote.stockCode()) {
    GreyQuoteMap quotes = states().quotes.value();
    quotes.insert(key, resetStockName(quote));
    states().quotes = std::move(quotes);
  }
  co_return Success(quote);
}

QCoro::Task<GreyResult> GreyMarketQuoteProvider::fallbackQuote(QString key, QString code, GreyMarketQuote quote) {
  core::BrokerPostOptions options;
  options.data = Json{{"stockCode", code.toStdString()}};
  QCoro::Task<core::Result<Json, CError>> sent = core::TradeRequest::post<Json>(kFallbackPath, std::move(options));
  const core::Result<Json, CError> result = co_await std::move(sent);
  if (result.isFailure()) co_return Failure(parserError(result.failure().msg.value_or(QString())));
  const Json& data = result.success();
  if (data.is_null()) co_return Failure(parserError(QStringLiteral("the grey-market quote fallback answered no data")));
  const auto output = data.is_object() ? data.find("output") : data.end();
  if (!data.is_object() || output == data.end() || !output->is_array() || output->empty()) co_return Success(quote);
  const Json& e = output->front();
  const auto real = [&e](const char* name) { return shortestReal(decimalAt(e, name).toDouble()); };
  const GreyMarketQuote start = states().quotes->value(key, GreyMarketQuote());
  co_return Success(start.copyWith({
      .shortStockCode = textAt(e, "code"),
      .englishName = textAt(e, "name"),
      .nominalPrice = real("lastPrice"),
      .offerPrice = real("preClose"),
      .percentagePriceChange = real("changeRate"),
      // In decimal first: 0.3, not 0.30000000000000004.
      .dollarPriceChange = shortestReal((decimalAt(e, "close") - decimalAt(e, "preClose")).toDouble()),
      .openPrice = real("open"),
      .highPrice = real("high"),
      .lowPrice = real("low"),
      .noOfSharesTraded = real("volume"),
      .turnover = real("turnover"),
  }));
}

GreyMarketQuote GreyMarketQuoteProvider::resetStockName(const GreyMarketQuote& quote) const {
  if (!quote.stockCode()) return quote;
  const std::optional<QString> name = CacheManager::shared().getQuoteModel(withHKMarket(*quote.stockCode()))->name;
  return name ? quote.copyWith({.tcChineseName = name, .simChineseName = name}) : quote;
}

// ---- grey-trade mode and warm-ups

QCoro::Task<bool> GreyMarketQuoteProvider::isGreyTradeMode(QString symbol) {
  if (core::SymbolUtils::market(symbol) != core::MarketType::hk || !states().isInGreyList(symbol)) co_return false;
  const auto& check = GreyMarketHooks::installed().isInGreyTradeTime;
  if (!check) co_return false;
  co_return co_await check();
}

QCoro::Task<void> GreyMarketQuoteProvider::loadServerTime() {
  try {
    QCoro::Task<QDateTime> fetching = core::ServerTimeUtil::fetchBeijingTime();
    co_await std::move(fetching);
  } catch (const std::exception& e) {
    QORVLog::debug(QStringLiteral("server time not loaded: ") + QString::fromUtf8(e.what()));
  }
}

QCoro::Task<void> GreyMarketQuoteProvider::loadTradeDayType() {
  const auto& load = GreyMarketHooks::installed().loadTradeDayType;
  if (load) co_await load();
}

// ---- streams

QuoteSubscriptionPtr GreyMarketQuoteProvider::subscribeQuote(const QString& code) {
  const QString key = toGreyMarketStockCode(code);
  auto subscription = std::make_shared<QuoteSubscription>(key, this);
  _subscriptions[key].append(subscription);
  if (!window::inMainWindow()) {
    // The main window runs the stream and holds the subscription for this window.
    std::weak_ptr<QuoteSubscription> weak = subscription;
    async::spawn([](QString code, std::weak_ptr<QuoteSubscription> weak) -> QCoro::Task<void> {
      QCoro::Task<Json> asked = callMain(QStringLiteral("subscribe"), Json{{"code", code.toStdString()}});
      const Json answer = co_await std::move(asked);
      if (!answer.is_object() || !answer.contains("id") || !answer["id"].is_string()) co_return;
      const QString id = json::qstr(answer["id"]);
      const auto held = weak.lock();
      if (held && !held->_cancelled) {
        held->_remoteId = id;
      } else {
        // Cancelled (or dropped) while the main window was answering.
        QCoro::Task<Json> cancelling = callMain(QStringLiteral("cancel"), Json{{"id", id.toStdString()}});
        co_await std::move(cancelling);
      }
    }(code, weak));
    return subscription;
  }
  const auto it = _completers.find(key);
  if (it != _completers.end() && it->second && !it->second->isCompleted()) return subscription;
  async::spawn(_startStreamSubscribe(key));
  return subscription;
}

void GreyMarketQuoteProvider::cancelSubscription(QuoteSubscription& subscription) {
  if (subscription._cancelled) return;
  subscription._cancelled = true;
  const auto list = _subscriptions.find(subscription.stockKey);
  if (list != _subscriptions.end()) {
    list->second.removeIf([&](const QuoteSubscriptionPtr& s) { return s.get() == &subscription; });
  }
  if (!window::inMainWindow()) {
    if (!subscription._remoteId.isEmpty()) {
      async::spawn(callMain(QStringLiteral("cancel"), Json{{"id", subscription._remoteId.toStdString()}}));
    }
    return;
  }
  if (list != _subscriptions.end() && list->second.isEmpty()) {
    const auto record = _completers.find(subscription.stockKey);
    if (record != _completers.end() && record->second) record->second->cancelToken.cancel();
  }
}

int GreyMarketQuoteProvider::subscriptionCount(const QString& key) const {
  const auto it = _subscriptions.find(key);
  return it == _subscriptions.end() ? 0 : int(it->second.size());
}

std::shared_ptr<const StatefulCompleter> GreyMarketQuoteProvider::completerOf(const QString& key) const {
  const auto it = _completers.find(key);
  return it == _completers.end() ? nullptr : it->second;
}

QCoro::Task<void> GreyMarketQuoteProvider::_startStreamSubscribe(QString key) {
  if (!window::inMainWindow() || _disposed) co_return;
  if (const auto record = completerOf(key); (record && !record->isCompleted()) || _starting.contains(key)) co_return;
  // Marked before the token wait, so a second start meanwhile makes no second run.
  _starting.insert(key);
  const async::Alive alive = async::guard(this);
  QCoro::Task<std::optional<QString>> tokenWait = ensureToken();
  std::optional<QString> token = co_await std::move(tokenWait);
  if (!alive) co_return;
  bool relogged = false;
  for (;;) {
    // Nobody subscribes any more (cancelled while the token was on its way).
    if (!token || _disposed || subscriptionCount(key) == 0) {
      _starting.remove(key);
      co_return;
    }
    auto reader = std::make_shared<SseReader>();
    const CancelToken cancelToken = CancelToken::create();
    auto onChunk = [this, alive, reader](QByteArray chunk) -> QCoro::Task<void> {
      if (alive) applyStreamChunk(*reader, chunk);
      return readyTask();
    };
    QCoro::Task<HttpResult> run =
        _request->subscribeSSE(kStreamPath + u'/' + pathKey(key), cancelToken, std::move(onChunk), Json{{"key", token->toStdString()}});
    auto record = StatefulCompleter::wrapInCompleter(std::move(run), cancelToken);
    auto& slot = _completers[key];
    if (slot && !slot->isCompleted()) slot->cancelToken.cancel();  // never leave a run nobody can stop
    slot = record;
    _starting.remove(key);
    const async::SharedFuture<HttpResult> ended = record->completer.future();
    const HttpResult result = co_await ended;
    if (!alive) co_return;
    if (relogged || !tokenRefused(result) || completerOf(key) != record || subscriptionCount(key) == 0) co_return;
    // A refused token: one more login, then one more run.
    relogged = true;
    _starting.insert(key);
    states().token.onlyUpdateValue(QString());
    QCoro::Task<std::optional<QString>> relogin = ensureToken();
    token = co_await std::move(relogin);
    if (!alive) co_return;
  }
}

void GreyMarketQuoteProvider::applyStreamChunk(SseReader& reader, const QByteArray& chunk) {
  GreyQuoteMap batch;
  for (const SseEvent& event : reader.feed(chunk)) {
    if (event.data.trimmed().isEmpty()) continue;
    const std::optional<Json> payload = json::parse(event.data.toUtf8());
    try {
      if (!payload || !payload->is_object()) throw std::runtime_error("not a JSON object");
      const GreyMarketQuote quote = resetStockName(GreyMarketQuote::fromJson(*payload));
      batch.insert(quote->shortStockCode.value_or(QString()), quote);
    } catch (const std::exception& e) {
      // Only this event is lost; the stream and the rest of the chunk go on.
      QORVLog::debug(QStringLiteral("grey-market event skipped: ") + QString::fromUtf8(e.what()));
    }
  }
  applyBatch(batch);
}

void GreyMarketQuoteProvider::applyBatch(const GreyQuoteMap& batch) {
  if (_disposed) return;
  GreyQuoteMap quotes = states().quotes.value();
  for (auto it = batch.begin(); it != batch.end(); ++it) quotes.insert(it.key(), it.value());
  states().quotes = std::move(quotes);
}

void GreyMarketQuoteProvider::daemonTick() {
  QStringList keys;
  for (const auto& [key, record] : _completers) {
    // Ended with an error and still wanted; a run ended by its last
    // cancellation stays ended.
    if (record && record->isCompleted() && !record->succeeded && subscriptionCount(key) > 0 && !_starting.contains(key)) {
      keys << key;
    }
  }
  for (const QString& key : keys) async::spawn(_startStreamSubscribe(key));
}

// ---- subscriptions held for other windows (main window)

QString GreyMarketQuoteProvider::subscribeFor(qint64 windowId, const QString& code) {
  const QString id = QString::number(_nextWindowSubscription++);
  _windowSubscriptions[windowId][id] = subscribeQuote(code);
  return id;
}

void GreyMarketQuoteProvider::cancelFor(qint64 windowId, const QString& id) {
  const auto window = _windowSubscriptions.find(windowId);
  if (window == _windowSubscriptions.end()) return;
  const auto it = window->second.find(id);
  if (it == window->second.end()) return;
  const QuoteSubscriptionPtr subscription = it->second;
  window->second.erase(it);
  if (window->second.empty()) _windowSubscriptions.erase(window);
  subscription->cancel();
}

void GreyMarketQuoteProvider::releaseWindow(qint64 windowId) {
  const auto window = _windowSubscriptions.find(windowId);
  if (window == _windowSubscriptions.end()) return;
  const auto held = std::move(window->second);
  _windowSubscriptions.erase(window);
  for (const auto& [id, subscription] : held) subscription->cancel();
}

void GreyMarketQuoteProvider::dispose() {
  _disposed = true;
  _daemon.stop();
  _eventSubscription.cancel();
  for (auto& [key, record] : _completers) {
    if (record) record->cancelToken.cancel();
  }
  ShareableChangeNotifierMixin::dispose();
}

}  // namespace qorvi::quote
