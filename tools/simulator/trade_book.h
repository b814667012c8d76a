// The simulated broker's trading book, per account: cash per currency, the
// exchange rates, positions by asset code, today's orders and the order
// history, the session rule, dual-counter pairs and accrued interest. Orders change it (new, modify, cancel, split); `fill` and `matchOpenOrders` play
// the exchange. Every order POST that reached the book is recorded, whatever
// came of it, so a test counts what the terminal really sent.
//
// The HTTP side is trade_routes.h; this file knows nothing of requests.
#pragma once

#include "json/json.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace qorvi::sim {

// How the book answers the next order POST of a path (one script per POST,
// in order; without one the order is accepted and answered at once).
struct OrderScript {
  enum class Kind {
    refuse,     // refused with code and message after delayMs; the book is not changed
    accept,     // accepted; answered after delayMs (beyond the client's time-out to test one)
    drop,       // accepted, then the connection is closed without an answer
    gateway,    // accepted, then answered `status` (502, 504) by the gateway
    nullResult, // accepted, answered "0" with a null result
    unreadable, // accepted, answered 200 with a body that is not JSON
    cut,        // accepted, the answer's headers and a few bytes, then the connection closed
  };
  Kind kind = Kind::accept;
  QString code;
  QString msg;
  int status = 0;
  int delayMs = 0;

  [[nodiscard]] static OrderScript refuse(const QString& code, const QString& msg) {
    return {Kind::refuse, code, msg, 0, 0};
  }
  // Refused as above, the answer held back `ms`.
  [[nodiscard]] static OrderScript refuseAfter(const QString& code, const QString& msg, int ms) {
    return {Kind::refuse, code, msg, 0, ms};
  }
  [[nodiscard]] static OrderScript acceptAfter(int ms) { return {Kind::accept, {}, {}, 0, ms}; }
  [[nodiscard]] static OrderScript acceptThenDrop() { return {Kind::drop, {}, {}, 0, 0}; }
  [[nodiscard]] static OrderScript acceptThenStatus(int status) { return {Kind::gateway, {}, {}, status, 0}; }
  [[nodiscard]] static OrderScript acceptWithNull() { return {Kind::nullResult, {}, {}, 0, 0}; }
  [[nodiscard]] static OrderScript acceptThenUnreadable() { return {Kind::unreadable, {}, {}, 0, 0}; }
  [[nodiscard]] static OrderScript acceptThenCut() { return {Kind::cut, {}, {}, 0, 0}; }
};

class TradeBook final {
public:
  static constexpr int kHistoryPageSize = 100;

  // One holding; valued at `close` in its own currency.
  struct Holding {
    QString assetCode;  // "00700.HK", "AAPL.US"
    QString stockCode;  // "00700", "AAPL"
    QString stockName;
    QString currency = QStringLiteral("HKD");
    double qty = 0;
    double avgPrice = 0;
    double close = 0;
    // The broker's group of the holding, the key it is listed under ("HKD",
    // "USD", "CNY", "OTHER"); empty: its asset code.
    QString positionKey;
    // Loan value of the holding in percent of its market value (margin accounts).
    double marginRatio = 0;
  };

  // A security's last price and previous close on the market feed.
  struct LivePrice {
    double last = 0;
    double preClose = 0;
  };
  using PriceSource = std::function<std::optional<LivePrice>(const QString& assetCode)>;

  struct Account {
    QMap<QString, double> cash;  // currency -> ledger balance
    QMap<QString, double> interest;  // currency -> accrued interest
    // Currency -> frozen cash (0 when absent) and available cash where it
    // differs from the ledger balance less the frozen part; a new balance
    // (`setCash`) drops the currency's available figure.
    QMap<QString, double> available;
    QMap<QString, double> frozen;
    // The margin line (margin accounts only), in Hong Kong dollars.
    double creditLimit = 0;
    double maxExposure = 0;
    QMap<QString, Holding> positions;  // asset code -> holding
    QList<Json> todayOrders;
    // Today's deals by order id, oldest first: {"dateTime", "filledQty",
    // "price", "corrBroker"}.
    QHash<QString, QList<Json>> deals;
    QList<Json> historyOrders;  // newest first, as the broker pages them
    Json sessionRule = Json::object();
    // A margin account lists its holdings' loan values.
    bool margin = false;
    // Funds held, in Hong Kong dollars (part of the total assets).
    double fundMktValue = 0;
  };

  TradeBook();

  // Rates: value of one unit of the currency in Hong Kong dollars ("xrateBase").
  void setRate(const QString& ccy, double xrateBase);
  [[nodiscard]] double rate(const QString& ccy) const;
  [[nodiscard]] const QList<QPair<QString, double>>& rates() const { return _rates; }

  [[nodiscard]] Account& account(const QString& accountNo);
  [[nodiscard]] const Account* findAccount(const QString& accountNo) const;
  void setCash(const QString& accountNo, const QString& ccy, double amount);
  void setInterest(const QString& accountNo, const QString& ccy, double amount);
  void setAvailable(const QString& accountNo, const QString& ccy, double amount);
  void setFrozen(const QString& accountNo, const QString& ccy, double amount);
  void setHolding(const QString& accountNo, const Holding& holding);
  void setSessionRule(const QString& accountNo, const Json& rule);
  // `count` history orders of one stock, numbered H1.. (newest first).
  void addHistoryOrders(const QString& accountNo, int count, const QString& stockCode = QStringLiteral("00700"));

  // Holdings are valued at the source's last price when it knows the
  // security (the feed's, so the figures follow what the terminal sees);
  // unset or unknown: at the holding's own close.
  void setPriceSource(PriceSource source) { _prices = std::move(source); }
  // Runs before an account's assets are read (the IPO book settles on the
  // clock first, so allotted shares are held from their listing); empty: none.
  // `owner` names who set it: only the same owner clears it.
  void setBeforeAssetsRead(const void* owner, std::function<void()> hook) {
    _beforeAssetsOwner = owner;
    _beforeAssetsRead = std::move(hook);
  }
  void clearBeforeAssetsRead(const void* owner) {
    if (_beforeAssetsOwner != owner) return;
    _beforeAssetsOwner = nullptr;
    _beforeAssetsRead = nullptr;
  }

  void setDualCounter(const QString& source, const QString& target);
  [[nodiscard]] const QList<QPair<QString, QString>>& dualCounters() const { return _dual; }

  // Orders for the security are refused "30060": the broker takes them only
  // by telephone (asset code, any case).
  void setNotSupportedOnline(const QString& assetCode) { _notOnline.insert(assetCode.toUpper()); }
  [[nodiscard]] bool isNotSupportedOnline(const QString& assetCode) const {
    return _notOnline.contains(assetCode.toUpper());
  }

  // Order scripting, per path ("/account/newOrder/v3", ...).
  void script(const QString& path, const OrderScript& script);
  [[nodiscard]] OrderScript nextScript(const QString& path);

  // Orders. Each returns the order id, or nothing with the reason in *error.
  // `body` is the terminal's request body as received.
  std::optional<QString> placeOrder(const QString& accountNo, const Json& body, QString* error);
  std::optional<QString> modifyOrder(const QString& accountNo, const Json& body, QString* error);
  std::optional<QString> cancelOrder(const QString& accountNo, const Json& body, QString* error);
  // The exchange fills `qty` of an order at `price`: positions and cash
  // follow, and the fill is one deal with a counterparty broker.
  bool fill(const QString& accountNo, const QString& orderId, double qty, double price);
  // Told after every fill with the order as it now stands ("PARTIALLY_FILLED"
  // or "FILLED"); the demo pushes the user a notice from it.
  using FillListener = std::function<void(const QString& accountNo, const Json& order)>;
  void setFillListener(FillListener listener) { _onFill = std::move(listener); }
  // A deal of a seeded order (`dateTime` "yyyyMMddHHmmss").
  void addDeal(const QString& accountNo, const QString& orderId, const QString& dateTime, double qty, double price,
               const QString& corrBroker);
  [[nodiscard]] QList<Json> deals(const QString& accountNo, const QString& orderId) const;
  // Today's fills per security (its symbol as "stockCode") and side:
  // {"filledAmount", "filledQty", "averagePrice", "orderSide", "stockCode",
  // "stockName", "ccy"}, in order of the first order.
  [[nodiscard]] Json dealsSummary(const QString& accountNo) const;
  [[nodiscard]] const Json* order(const QString& accountNo, const QString& orderId) const;
  // One step of the exchange at Hong Kong time `hkNow`, over every open
  // order: a market order fills at once at the last price; a limit order
  // whose price the last price reached fills at its price, half the first
  // time (whole lots) and the rest the next; an at-auction order fills whole
  // at its price during an auction (09:20-09:30, 16:00-16:10). Each fill is a
  // deal. Answers the number of fills. The simulator's own run ticks it.
  int matchOpenOrders(const QDateTime& hkNow);

  // What the answers carry.
  [[nodiscard]] Json mainAssets(const QString& accountNo, const QString& currency) const;
  [[nodiscard]] Json secAssets(const QString& accountNo, const QString& currency) const;
  // `startDate`/`endDate`: "yyyyMMdd", empty for no bound.
  [[nodiscard]] Json historyPage(const QString& accountNo, int pageNo, const QString& stockCode,
                                 const QString& side, const QString& startDate = {}, const QString& endDate = {}) const;
  [[nodiscard]] Json stocksOrdered(const QString& accountNo) const;

private:
  // "assetRatios": the share of each home currency and of the others, in percent.
  [[nodiscard]] Json currencyShares(const Account* a, const QString& currency, double funds) const;
  [[nodiscard]] Json newOrderJson(const QString& accountNo, const Json& body, const QString& stockCode);
  [[nodiscard]] Json* findOrder(const QString& accountNo, const QString& orderId);
  [[nodiscard]] std::optional<LivePrice> livePrice(const Holding& h) const;
  // Today's move of the holdings that have a live price, in `currency`: the
  // one figure both the main and the securities assets carry.
  [[nodiscard]] double todayProfitOf(const Account& a, const QString& currency) const;

  QHash<QString, Account> _accounts;
  QList<QPair<QString, double>> _rates;
  QList<QPair<QString, QString>> _dual;
  QHash<QString, QList<OrderScript>> _scripts;
  QSet<QString> _notOnline;
  int _nextOrder = 0;
  PriceSource _prices;
  std::function<void()> _beforeAssetsRead;
  const void* _beforeAssetsOwner = nullptr;
  FillListener _onFill;
};

// The account notice the broker pushes when an order fills: "订单部分成交" or
// "订单已成交" with the security, side, filled and ordered quantities and
// the price; its id differs per fill, so the terminal shows each once.
[[nodiscard]] Json fillNotice(const Json& order);

}  // namespace qorvi::sim
