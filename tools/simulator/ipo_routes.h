// The IPO book served to the terminal (ipo_book.h holds the state):
//
//   trade service, each with the Trade-Session of the account it names:
//   /account/getIPOList/v1         {"accountNo"?} -> {"output": items}; without
//                                  a session the offers without account state
//   /account/getIPOBaseInfo/v1     {"stockCode", "accountNo"?} -> {"output": [item]}
//   /account/getIPOBaseInfoLogin/v1  the same with the account's state
//   /account/getIPOApplyDetail/v2  {"accountNo", "stockCode"} -> {"output": detail}
//   /account/newIPOOrder/v1        the eight keys -> {"output": {"result", ...}}
//   /account/cancelIPOOrder/v1     the ten keys -> the same
//   /account/getIPOApplicationDetail/v1  {"accountNo"} -> {"output": records}
//   /account/getIPOOrderDetail/v1  {"accountNo", "orderNumber", "stockCode"}
//                                  -> {"output": detail} ({} when not found)
//   api service:
//   /info/ipo/getIPODetails/v1     {"codes": [symbols]} -> {"output": price ranges}
//
// The two money-moving paths also need a valid X-Trade-Signature, are
// recorded whatever came of them, and follow the trade book's OrderScripts
// for their path (TradeBook::script): a scripted refusal answers the broker
// code and changes nothing; the other scripts change the book, then answer
// late, drop the connection, answer 502/504, "0" with a null result or a
// body that is not JSON.
//
// The IPO data service of the same offers is ipo_market_routes.h, installed
// with these. Install after UserBook, whose trading sessions it reads. The three IPO
// securities are in the universe's listing, so "/v4/stock/basic/info"
// answers their names and lot sizes.
#pragma once

#include "simulator/route_set.h"
#include "simulator/http_reply.h"
#include "simulator/ipo_book.h"

#include <QList>
#include <QString>

namespace qorvi::sim {

class Simulator;
class UserBook;

inline constexpr char kIpoListPath[] = "/account/getIPOList/v1";
inline constexpr char kIpoBaseInfoPath[] = "/account/getIPOBaseInfo/v1";
inline constexpr char kIpoBaseInfoLoginPath[] = "/account/getIPOBaseInfoLogin/v1";
inline constexpr char kIpoApplyDetailPath[] = "/account/getIPOApplyDetail/v2";
inline constexpr char kIpoNewOrderPath[] = "/account/newIPOOrder/v1";
inline constexpr char kIpoCancelOrderPath[] = "/account/cancelIPOOrder/v1";
inline constexpr char kIpoApplicationsPath[] = "/account/getIPOApplicationDetail/v1";
inline constexpr char kIpoOrderDetailPath[] = "/account/getIPOOrderDetail/v1";
inline constexpr char kIpoDetailsPath[] = "/info/ipo/getIPODetails/v1";

class IpoRoutes final {
public:
  IpoRoutes(Simulator& sim, UserBook& users, TradeBook& trade, IpoBook& book);
  IpoRoutes(const IpoRoutes&) = delete;
  IpoRoutes& operator=(const IpoRoutes&) = delete;

  // Every application and cancellation POST (refused ones included), in order.
  [[nodiscard]] const QList<RecordedRequest>& orderPosts() const { return _orderPosts; }
  [[nodiscard]] int orderPosts(const QString& path) const;
  void clearOrderPosts() { _orderPosts.clear(); }

private:
  void install();
  HttpReply order(const RecordedRequest& r, const QString& path);

  Simulator& _sim;
  RouteSet _routes{_sim};
  UserBook& _users;
  TradeBook& _trade;
  IpoBook& _book;
  QList<RecordedRequest> _orderPosts;
};

}  // namespace qorvi::sim
