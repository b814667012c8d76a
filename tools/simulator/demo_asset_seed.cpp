#include "simulator/demo_asset_seed.h"

#include "simulator/demo_fund_seed.h"
#include "simulator/demo_trade_seed.h"
#include "simulator/trade_book.h"

namespace qorvi::sim {

void seedDemoAssets(TradeBook& book) {
  book.setRate(QStringLiteral("JPY"), 0.052);
  const QString cash = QString::fromLatin1(kDemoCashAccount);
  const QString margin = QString::fromLatin1(kDemoMarginAccount);
  book.setCash(cash, QStringLiteral("JPY"), 8'600.00);
  book.setFrozen(cash, QStringLiteral("JPY"), 600.00);
  book.setCash(margin, QStringLiteral("JPY"), 2'150.00);
  for (const QString& no : {cash, margin}) book.account(no).fundMktValue = demoFundMarketValue();
}

}  // namespace qorvi::sim
