// The fund book of `make run`: holdings of every fund type (and one without a
// type), fund orders in every status the broker reports (and one it never
// sent before), both sides with fees, the risk-questionnaire result of each
// demo account, and the broker's fund pages the tables open.
//
//   seedDemoFundBook(simulator, simulator.funds(), simulator.fundListing(), today);
#pragma once

#include <QDate>
#include <QString>

namespace qorvi::sim {

class FundBook;
class FundListing;
class Simulator;

// The fund holdings and orders of one account, named after listed funds;
// order times run back from `today`. Seeds the same book on every call.
void seedDemoFunds(FundBook& book, const FundListing& listing, const QString& accountNo, QDate today);

// What every demo account's fund holdings are worth at their closes.
[[nodiscard]] double demoFundMarketValue();

// Both demo accounts' funds, the risk results ("2"/"M" on the cash account,
// "3" on the margin one, "1" on the account that must change its password),
// and stand-ins for the order-detail, fund-detail and desk-detail pages of the seeded
// orders and holdings.
void seedDemoFundBook(Simulator& sim, FundBook& book, const FundListing& listing, QDate today);

}  // namespace qorvi::sim
