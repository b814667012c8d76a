// The stock table of one watchlist group in the quote centre's self-select
// tab. Its rows are the group's assets as the watchlist holds them, each the
// shared cached quote of its symbol (so pushes show without a request), in
// the group's own sort: the watchlist's per-group sort state, shared with the
// watchlist's pages. Quotes reload on creation, on refresh, on the
// watchlist's reload event and at the end of the rows; delisted symbols are
// never asked for. A BMP Hong Kong user's big group asks its first 20 Hong
// Kong symbols in real time and the rest delayed.
#pragma once

#include "app/module/main/pages/quote/self_select/self_list_support.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/module/utils/watchlist/models/watch_stocks_sort_info.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/quote/models/quote_model.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <vector>

namespace qorvi::module::main {

class QuoteSelfListViewModel final : public tables::TableBaseViewModel<quote::QuoteModelPtr> {
  Q_OBJECT

public:
  inline static const QString kDefaultSortField = QStringLiteral("mktValueRatio");

  // Shows the group's cached quotes at once and asks for fresh ones.
  explicit QuoteSelfListViewModel(int groupId, QObject* parent = nullptr);
  ~QuoteSelfListViewModel() override;

  [[nodiscard]] int groupId() const { return _groupId; }
  [[nodiscard]] const std::vector<quote::QuoteModelPtr>& allItems() const { return _allItems; }
  [[nodiscard]] const watchlist::BMPSeparateStocks& bmpStocks() const { return _bmpStocks; }
  [[nodiscard]] bool isListening() const { return _listeners.active(); }

  // After the first frame: the columns.
  void init();
  [[nodiscard]] static std::vector<Column> getColumns(int groupId);

  // The refresh group's action: quote rights, the groups with their assets,
  // the BMP split, then the quotes.
  QCoro::Task<void> refresh();
  // The quotes of the group's listed assets, then the group's sort.
  QCoro::Task<void> updateQuote();
  // Fills the quote cache for `symbols`; nothing for none.
  QCoro::Task<void> fetchQuoteInfo(QStringList symbols);
  // The rows from the group as the watchlist holds it now.
  void _updateList();
  void updateSortData(const std::optional<watchlist::WatchStocksSortInfo>& sortInfo);
  [[nodiscard]] std::optional<watchlist::WatchStocksSortInfo> currentSortInfo() const;
  std::optional<watchlist::WatchlistGroup> getGroup(bool needUpdate = false);
  QStringList getGroupAssets();

  QCoro::Task<void> sort(QString field) override;
  [[nodiscard]] std::optional<tables::RankSortInfo> getSortInfoByField(const QString& field) const override;
  [[nodiscard]] QString getItemSymbol(int row) const override;
  void onItemTap(tables::BuildContext context, int index) override;
  void onItemDoubleTap(tables::BuildContext context, int index) override;

  // Releases the listeners; the table shows what it has.
  void dispose();

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;

private:
  [[nodiscard]] std::vector<quote::QuoteModelPtr> sorted(
      const std::optional<watchlist::WatchStocksSortInfo>& sortInfo) const;

  int _groupId;
  std::optional<watchlist::WatchlistGroup> _group;
  std::vector<quote::QuoteModelPtr> _allItems;
  watchlist::BMPSeparateStocks _bmpStocks;
  SelfListListeners _listeners;
};

}  // namespace qorvi::module::main
