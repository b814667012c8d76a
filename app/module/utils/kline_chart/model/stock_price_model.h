// The data side of one chart: the shown bars, the bar of the last push, the
// user's own buy and sell points, the kind of the trading day, and the HTTP
// loading of all of them. One per chart, made by the chart when it prepares.
//
// Views read `state` freely and change it through `action`; `api` talks to the
// servers and `service` turns their answers into bars. "Notify" calls the
// owner's callback, which requests one repaint.
#pragma once

#include "app/module/utils/kline_chart/model/kline_bars.h"
#include "app/module/utils/kline_chart/model/kline_req.h"
#include "app/module/utils/kline_chart/model/kline_vo.h"
#include "async/generation.h"
#include "async/lifetime.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::kline {

class StockPriceModel final {
public:
  using SetState = std::function<void()>;

  struct _State {
    // First path segment of the chart requests: "v3" Hong Kong, "v1" others.
    QString apiVersion;
    // The latest bar before the last push, and the last push's bar.
    KlineVOPtr previousLatestKline;
    KlineVOPtr latestKline;
    // The list the last quote refresh or push merge installed; none whenever
    // the list was replaced by other means.
    KlineBarsPtr refreshedKlineData;
    // The shown bars, oldest first, real bars then placeholders. Never null.
    KlineBarsPtr klineData = std::make_shared<const KlineBars>();
    // The user's own trades by milliseconds since the epoch of their bar time.
    std::map<qint64, BSTPointVO> bstPoints;
    TradeDayType tradeDayType = TradeDayType::full;
  };

  class _Api final {
  public:
    explicit _Api(StockPriceModel& model) : _model(model) {}
    // Bars of the request through the symbol's quote adapter; empty on any
    // failure.
    [[nodiscard]] QCoro::Task<KlineList> fetchKlineData(KlineReq req) const;
    // The user's own trades on the symbol; empty on any failure.
    [[nodiscard]] QCoro::Task<std::vector<BSTPointVO>> fetchBSTPoints(QString symbol, bool isMinute) const;
    // The kind of `day` in the market's zone; nothing when the lookup failed.
    [[nodiscard]] QCoro::Task<std::optional<TradeDayType>> fetchTradeDayType(QDate day, KlineMarket market) const;

  private:
    StockPriceModel& _model;
  };

  class _Service final {
  public:
    // The answer's bars sorted by time. "code" must be the text "200". Items
    // without a readable time, or time-sharing points without a readable
    // price or change, are skipped (logged once per answer); the others keep
    // their reference prices chained over the kept points.
    [[nodiscard]] static KlineList klineJsonToVo(const Json& answer, const KlineReq& req);
    // The same without logging, safe on any thread: `skipped` counts the
    // items left out, for the caller to log.
    [[nodiscard]] static KlineList klineJsonToVo(const Json& answer, const KlineReq& req, int& skipped);
    static void logSkipped(const KlineReq& req, int skipped, std::size_t items);
    // `half` only for a successful answer whose "result"."tradeStatus" is "H".
    [[nodiscard]] static TradeDayType tradeDayTypeFormJson(const Json& answer);
    [[nodiscard]] static std::optional<BSTPointVO> bstPointFromJson(const Json& item, bool isMinute);
  };

  class _Action final {
  public:
    explicit _Action(StockPriceModel& model) : _model(model) {}

    // Loads the request's bars and shows them (no notification).
    QCoro::Task<KlineBarsPtr> fetchKlineData(KlineReq req);
    // Keeps the bar as the latest and the one before as the previous; notifies.
    void setLatestKline(KlineVOPtr bar);
    // Loads and keeps the user's trades on the request's symbol (minute times
    // on a one-day chart).
    QCoro::Task<std::map<qint64, BSTPointVO>> fetchBSTPoints(KlineReq req);
    // The kind of each day, asked all at once; a failed lookup counts as
    // `full` for this load only. The last answer becomes the state's kind.
    QCoro::Task<std::map<QDate, TradeDayType>> fetchTradeDayType(std::vector<QDate> days, KlineMarket market);
    // Shows the list; notifies.
    void setKlineData(KlineBarsPtr list);
    // Prepends the bars before `before` (default: the first bar's time) and
    // returns them; no notification. Empty without a request when there is no
    // bar to count back from; empty, and nothing changes, when the answer is
    // empty or the shown list was reloaded meanwhile.
    QCoro::Task<KlineList> fetchMoreKlineData(KlineReq req, std::optional<QDateTime> before = std::nullopt);

  private:
    StockPriceModel& _model;
  };

  StockPriceModel(SetState setState, QString apiVersion);
  StockPriceModel(const StockPriceModel&) = delete;
  StockPriceModel& operator=(const StockPriceModel&) = delete;

  void notify() const {
    if (setState) setState();
  }

  SetState setState;
  _State state;
  _Action action{*this};
  _Api api{*this};
  _Service service;

  // Ends every request in flight when the model goes (their answers are
  // dropped) and tells load-more that the list was reloaded under it.
  async::LifetimeToken lifetime;
  async::Generation listGeneration;
};

// Puts the user's own trades on the bars of a one-day or day chart while a
// trading account is signed in (loading them first with `reload`): a bar
// gets the trade whose time is exactly its time. Bars are shared, so marked
// bars are new copies in a new list; when `bars` is the list shown, the new
// one is shown in its place and the chart repaints. Other charts, or no
// signed-in account: the bars unchanged.
QCoro::Task<KlineBarsPtr> appendBSTPoints(StockPriceModel& model, KlineBarsPtr bars, KlineReq req,
                                          bool reload = true);
// The marking itself, for a given map of trades.
[[nodiscard]] KlineBarsPtr withBSTPoints(const KlineBarsPtr& bars, const std::map<qint64, BSTPointVO>& points);

// "yyyy_M_d": the key of a day in the day maps.
[[nodiscard]] QString dayKey(QDate day);

}  // namespace qorvi::kline
