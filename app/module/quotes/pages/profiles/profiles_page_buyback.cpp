#include "app/module/quotes/pages/profiles/profiles_page_buyback.h"

#include "app/core/enums/market_enums.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/profiles/profiles_table.h"

namespace qorvi::module::quotes {

using module::profiles::buildProfileTableColumn;
using profiles_pages::amountFormatter;
using profiles_pages::fixed2Formatter;
using profiles_pages::percentFormatter;

ProfilesBuyback::ProfilesBuyback(profiles_pages::PageArguments arguments, QWidget* parent)
    : ProfileTablePage(std::move(arguments), parent) {
  // The same title in every language.
  build(QStringLiteral("公司回购明细"), columns(_arguments.assetId), _arguments.dataSource, true);
}

std::vector<big_table::TableColumn> ProfilesBuyback::columns(const QString& symbol) {
  // Fixed titles, the same in every language.
  std::vector<big_table::TableColumn> out{
      buildProfileTableColumn(QStringLiteral("tradeDate"), QStringLiteral("回购日期"), 100, Qt::AlignLeft | Qt::AlignVCenter,
                              true),
      buildProfileTableColumn(QStringLiteral("purchasedNumber"), QStringLiteral("数量(股)"), 80, Qt::AlignCenter, false,
                              amountFormatter(true)),
      buildProfileTableColumn(QStringLiteral("totalAmountPaid"), QStringLiteral("金额(港币)"), 100, Qt::AlignCenter, false,
                              amountFormatter(true)),
      buildProfileTableColumn(QStringLiteral("highestPaidPerShare"), QStringLiteral("最高价"), 80, Qt::AlignCenter, false,
                              fixed2Formatter()),
      buildProfileTableColumn(QStringLiteral("lowestPaidPerShare"), QStringLiteral("最低价"), 80, Qt::AlignCenter, false,
                              fixed2Formatter())};
  if (core::SymbolUtils::market(symbol) == core::MarketType::hk) {
    out.push_back(buildProfileTableColumn(QStringLiteral("purchasedSinceResolution"), QStringLiteral("累计回购数量(股)"), 120,
                                          Qt::AlignCenter, false, amountFormatter(true)));
    out.push_back(buildProfileTableColumn(QStringLiteral("purchasedRateSinceResolution"),
                                          QStringLiteral("累计回购数量占比(股)"), 150, Qt::AlignCenter, false,
                                          percentFormatter()));
  }
  return out;
}

}  // namespace qorvi::module::quotes
