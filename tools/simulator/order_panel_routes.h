// What the order-entry panel asks of the trading service besides orders:
//
//   /account/getPurchasingPowerLimit  {"accountNo", "currency"} with the
//        account's Trade-Session -> {"purchasingPower", "mainAssetLedgerBalance",
//        "cashOnHold", "cashOnFlow", "subAssetLedgerBalance"} from the book
//   /account/checkHitPtpList  {"assetId"} -> {"checkHitPtpStatus"}: whether
//        the US symbol is on the list of partnerships that may not be traded
//   /account/iboss/master/product  {"stockCodes": [...]} -> {"output": records}
//        of the universe's securities; one of them has no lot size
//
// Install after UserBook, whose trading sessions it reads.
#pragma once

#include "simulator/route_set.h"

#include "simulator/trade_book.h"

#include <QSet>
#include <QString>

namespace qorvi::sim {

class Simulator;
class UserBook;

inline constexpr char kPurchasingPowerLimitPath[] = "/account/getPurchasingPowerLimit";
inline constexpr char kCheckHitPtpListPath[] = "/account/checkHitPtpList";
inline constexpr char kProductMasterPath[] = "/account/iboss/master/product";

class OrderPanelRoutes final {
public:
  OrderPanelRoutes(Simulator& sim, UserBook& users, TradeBook& book);
  OrderPanelRoutes(const OrderPanelRoutes&) = delete;
  OrderPanelRoutes& operator=(const OrderPanelRoutes&) = delete;

  // Upper-case symbols ("MULN.US").
  void setPtpList(QSet<QString> symbols) { _ptp = std::move(symbols); }
  // A security whose product record carries no lot size.
  void setWithoutLotSize(QSet<QString> symbols) { _noLot = std::move(symbols); }

private:
  void install();

  Simulator& _sim;
  RouteSet _routes{_sim};
  UserBook& _users;
  TradeBook& _book;
  QSet<QString> _ptp{QStringLiteral("MULN.US"), QStringLiteral("BABA.US")};
  QSet<QString> _noLot{QStringLiteral("02382.HK")};
};

}  // namespace qorvi::sim
