// The broker's fund book per trade account, served on the trading API:
//   /fund/getAccountCRPQ/v1                 POST {"accountNo"} -> {"result", "investmentStrategy"}
//   /fund/getAccountFundMainAsset/v1        POST {"accountNo", "currency"} -> the main asset with
//                                           "fundPositionList"
//   /fund/getAccountFundTradeOrderList/v1   POST {"isin", "accountNo", "orderSides", "beginDate",
//                                           "endDate", "orderStatus", "pageIndex", "pageSize"}
//                                           -> {"total", "fundTradeOrderList"}, newest first,
//                                           filtered by isin, sides, states and the
//                                           "orderDate" range (no "endDate": up to today)
//   /fund/fundTradeOrderCancel/v1           POST {"accountNo", "serialNo"}: a pending order
//                                           becomes "Cancelling"; others are refused ("60001")
// Every request needs a Trade-Session header ("400" without one). An account
// without a book has an assessed risk result, no assets and no orders.
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace qorvi::sim {

inline constexpr char kFundCRPQPath[] = "/fund/getAccountCRPQ/v1";
inline constexpr char kFundMainAssetPath[] = "/fund/getAccountFundMainAsset/v1";
inline constexpr char kFundOrderListPath[] = "/fund/getAccountFundTradeOrderList/v1";
inline constexpr char kFundOrderCancelPath[] = "/fund/fundTradeOrderCancel/v1";

// A plain page of the broker's fund web host: a title and label/value rows.
[[nodiscard]] HttpReply fundStandInPage(const QString& title, const QList<QPair<QString, QString>>& rows,
                                       const QString& script = {});

class FundBook final {
public:
  using RouteAdder = std::function<void(Service service, const QString& path, HttpHandler handler)>;

  void setRiskResult(const QString& accountNo, const Json& riskResult);
  // The "result" of the main-asset answer, as it is.
  void setMainAsset(const QString& accountNo, const Json& mainAsset);
  // Adds `count` orders (subscriptions, "Accepted", serial numbers "S<n>").
  void addOrders(const QString& accountNo, int count, const QString& isin = QStringLiteral("HK0000447943"));
  void addOrder(const QString& accountNo, const Json& order);
  [[nodiscard]] Json orders(const QString& accountNo) const;

  [[nodiscard]] HttpReply riskResult(const RecordedRequest& request) const;
  [[nodiscard]] HttpReply mainAsset(const RecordedRequest& request) const;
  [[nodiscard]] HttpReply orderList(const RecordedRequest& request) const;
  [[nodiscard]] HttpReply cancel(const RecordedRequest& request);

  void install(const RouteAdder& add);

private:
  struct Account {
    Json riskResult = Json{{"result", "2"}, {"investmentStrategy", "M"}};
    Json mainAsset = Json::object();
    Json orders = Json::array();  // newest last
  };
  [[nodiscard]] const Account* find(const RecordedRequest& request, Json& body) const;

  QHash<QString, Account> _accounts;
  int _nextSerial = 1;
};

}  // namespace qorvi::sim
