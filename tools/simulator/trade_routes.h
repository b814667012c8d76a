// The trading book served on Service::trade. Orders and account loads need
// the Trade-Session of the account they name (or, without a name, of some
// signed-in account: it is the one served); an order also needs a valid
// X-Trade-Signature. A session that does not match answers "50000".
//
//   /account/newOrder/v3, modifyOrder/v1, cancelOrder/v1, newSplitOrder/v1
//                          change the book; answered per OrderScript
//   /account/splitAlgo/v1  a proposal: {"tipMaxVolume", "output": legs}
//                          (a Hong Kong new order above 3,000 lots is
//                          refused with "50900"; a batch answers
//                          "failCount", "successCount" and each leg's outcome)
//   /account/mainAsset/v2, secMainAsset/v2, mainAsset/accruedInterest,
//   getCNYHKDMapping/v1, loadOrder/v1, loadOrderHis/v1 (100 a page,
//   "pageNo"/"totalNo"), loadDetails/v1 (an order's deals),
//   loadDealsSummary/v1 (today's fills per security and side),
//   order/stocks, loadExchRate/v1, sessionRule/v2
//                          {"output": ...} as the terminal reads them
// (The server time is the simulator's own, trade_time_routes.h.)
//
// Install after UserBook, whose trading sessions it reads.
#pragma once

#include "simulator/route_set.h"
#include "simulator/http_reply.h"
#include "simulator/trade_book.h"

#include <QList>
#include <QString>

namespace qorvi::sim {

class Simulator;
class UserBook;

// Lots a Hong Kong order may hold: a new order above it is refused with
// "50900" and the split proposal cuts legs of at most this many.
inline constexpr int kHkMaxLotsPerOrder = 3000;

inline constexpr char kModifyOrderPath[] = "/account/modifyOrder/v1";
inline constexpr char kCancelOrderPath[] = "/account/cancelOrder/v1";
inline constexpr char kSplitAlgoPath[] = "/account/splitAlgo/v1";
inline constexpr char kNewSplitOrderPath[] = "/account/newSplitOrder/v1";
inline constexpr char kLoadOrderPath[] = "/account/loadOrder/v1";
inline constexpr char kLoadOrderHisPath[] = "/account/loadOrderHis/v1";
inline constexpr char kLoadDetailsPath[] = "/account/loadDetails/v1";
inline constexpr char kLoadDealsSummaryPath[] = "/account/loadDealsSummary/v1";
inline constexpr char kMainAssetPath[] = "/account/mainAsset/v2";
inline constexpr char kSecMainAssetPath[] = "/account/secMainAsset/v2";

// The account a trading request may act for: the signed-in account of its
// Trade-Session, which must be `named` when a name is given; else nothing,
// with the "50000" answer in *refusal.
[[nodiscard]] std::optional<QString> tradeSessionAccount(const UserBook& users, const RecordedRequest& r,
                                                         const QString& named, HttpReply* refusal);

// The answer to an order the book took, as its script wants it: late,
// dropped, a gateway status, "0" with null, an unreadable body, or at once.
[[nodiscard]] HttpReply acceptedAnswer(const OrderScript& script, const Json& result);

class TradeRoutes final {
public:
  TradeRoutes(Simulator& sim, UserBook& users, TradeBook& book);
  TradeRoutes(const TradeRoutes&) = delete;
  TradeRoutes& operator=(const TradeRoutes&) = delete;

  // Every order POST that reached the book (refused ones included), in order.
  [[nodiscard]] const QList<RecordedRequest>& orderPosts() const { return _orderPosts; }
  [[nodiscard]] int orderPosts(const QString& path) const;
  void clearOrderPosts() { _orderPosts.clear(); }

private:
  void install();
  // The account the request may act for, or the refusal to answer.
  [[nodiscard]] std::optional<QString> caller(const RecordedRequest& r, const QString& named, HttpReply* refusal) const;
  HttpReply order(const RecordedRequest& r, const QString& path);

  Simulator& _sim;
  RouteSet _routes{_sim};
  UserBook& _users;
  TradeBook& _book;
  QList<RecordedRequest> _orderPosts;
};

}  // namespace qorvi::sim
