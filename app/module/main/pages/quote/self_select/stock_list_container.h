// One sub-tab of the self-select tab: the table of one watchlist group, made
// when the sub-tab is first shown and kept while the tab lives. A stock
// group (or an empty custom group) gets the stock table, with the quote-level
// notice of its market under it for the Hong Kong, US and A-share groups;
// any other group the fund table. Both reload under the refresh group
// "quote/self_watch" while on screen.
#pragma once

#include "app/module/main/pages/quote/self_select/fund_self_list_view_model.h"
#include "app/module/main/pages/quote/self_select/quote_self_list_view_model.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/widgets/stack/keep_alive_container.h"

#include <QPointer>

namespace qorvi::module::main {

class StockListContainer final : public ui::KeepAliveContainer {
  Q_OBJECT

public:
  inline static const QString kRefreshGroup = QStringLiteral("quote/self_watch");

  StockListContainer(int groupId, bool isStock, QWidget* parent = nullptr);
  ~StockListContainer() override;

  [[nodiscard]] int groupId() const { return _groupId; }
  [[nodiscard]] bool isStock() const { return _isStock; }
  // Null until built.
  [[nodiscard]] QuoteSelfListViewModel* stockModel() const { return _stock; }
  [[nodiscard]] FundSelfListViewModel* fundModel() const { return _fund; }
  [[nodiscard]] tables::RankList* table() const { return _table; }
  [[nodiscard]] quotes::BasicMarketPriceNotice* notice() const { return _notice; }

protected:
  QWidget* build() override;

private:
  int _groupId;
  bool _isStock;
  QPointer<QuoteSelfListViewModel> _stock;
  QPointer<FundSelfListViewModel> _fund;
  QPointer<tables::RankList> _table;
  QPointer<quotes::BasicMarketPriceNotice> _notice;
};

}  // namespace qorvi::module::main
