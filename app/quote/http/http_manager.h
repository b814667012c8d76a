// The registry of the market-data HTTP adapters of one window engine, keyed
// "hk", "ipo", "us", "hs" and "f10"; the fetcher families send through it.
// `init` builds the table (QuoteService::initialize, and again on an
// environment switch); an answer to a request made before a rebuild still
// arrives, through the adapter it was sent with.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/http/quote_http_adapter.h"
#include "app/quote/service/quote_config.h"

#include <QHash>
#include <QString>
#include <optional>

namespace qorvi::quote {

class HttpManager final {
public:
  inline static const QString kUnknownMarket = QStringLiteral("Market must be not unknown");

  [[nodiscard]] static HttpManager& shared();

  // Builds "hk", "ipo", "us", "hs", "f10" in that order for `env`.
  void init(Env env);
  [[nodiscard]] bool initialized() const { return !_requests.isEmpty(); }

  // Through the adapter of the market (sh and sz: "hs"). An unknown market is
  // a Failure carrying kUnknownMarket, and nothing is sent.
  template <class T>
  QCoro::Task<QuoteResult<T>> request(QuoteRequest<T> request, MarketType market = MarketType::hk) {
    if (market == MarketType::unknown) {
      co_return app_core::Failure<QuoteError>{QuoteError::message(kUnknownMarket)};
    }
    QuoteHttpAdapterPtr adapter = adapterOf(market);
    if (!adapter) co_return notInitialised<T>();
    QCoro::Task<QuoteResult<T>> task = adapter->request(std::move(request));
    co_return co_await std::move(task);
  }

  template <class T>
  QCoro::Task<QuoteResult<T>> requestIpo(QuoteRequest<T> request) {
    QuoteHttpAdapterPtr adapter = requestAdapter(QStringLiteral("ipo"));
    if (!adapter) co_return notInitialised<T>();
    QCoro::Task<QuoteResult<T>> task = adapter->request(std::move(request));
    co_return co_await std::move(task);
  }

  // "hk" and "us" their own, "sh" and "sz" "hs"; anything else (exact, lower case) none.
  [[nodiscard]] QuoteHttpAdapterPtr marketRequest(const QString& market) const;
  [[nodiscard]] QuoteHttpAdapterPtr requestAdapter(const QString& key) const;
  // The main window's side of a request relayed from a sub-window (the
  // adapter's key and the request's toMap): sent through that adapter, so
  // its token and quote level apply. Refused, with nothing sent, unless the
  // key names an adapter, the path is this API's own ("/x": no scheme, no
  // host, no "..") and the method is POST or GET.
  QCoro::Task<HttpResult> requestByType(QString key, Json request) const;
  [[nodiscard]] static bool isRelayablePath(const QString& path);

  // The table's keys in the order init built them.
  [[nodiscard]] QStringList keys() const { return _order; }

  void resetForTesting();

  HttpManager() = default;
  HttpManager(const HttpManager&) = delete;
  HttpManager& operator=(const HttpManager&) = delete;

private:
  [[nodiscard]] QuoteHttpAdapterPtr adapterOf(MarketType market) const;
  void _initRequest(const QString& key, const QUrl& baseUrl, QuoteHttpAdapter::GetInterceptors getInterceptors = {});
  template <class T>
  static QuoteResult<T> notInitialised() {
    reportNotInitialised();
    return app_core::Failure<QuoteError>{QuoteError::message(QStringLiteral("HttpManager used before init"))};
  }
  static void reportNotInitialised();

  QHash<QString, QuoteHttpAdapterPtr> _requests;
  QStringList _order;
};

// A raw POST for callers that read the answer themselves (the chart engine):
// headers "Accept" and "Content-Type" "application/json;charset=UTF-8"; the
// network stack asks for gzip and deflate itself and decodes the answer.
class QuoteHttpClient final {
public:
  QuoteHttpClient() = delete;
  // None when the market text (any case) names no adapter.
  static QCoro::Task<std::optional<HttpResult>> post(QString market, QString path, Json body);
};

class QuoteHttpConfig final {
public:
  QuoteHttpConfig() = delete;
  // The market's API base URL under `env`; "" with a warning for unknown.
  [[nodiscard]] static QString getBaseUrl(Env env, MarketType market);
};

}  // namespace qorvi::quote
