// The stock table of one watchlist group in the quote centre's self-select
// tab: each row the shared cached quote of its symbol (pushes show without a
// request), in the group's own sort with the automatic market order when the
// watchlist profile has it on. Delisted symbols are never asked for. A BMP
// Hong Kong user's big group asks its first 20 Hong Kong symbols in real time
// and the rest delayed.
#pragma once

#include "app/module/main/pages/quote/self_select/self_list_view_model.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/quote/models/quote_model.h"

namespace qorvi::module::main {

class QuoteSelfListViewModel final : public SelfListViewModel<quote::QuoteModelPtr> {
  Q_OBJECT

public:
  // Shows the group's cached quotes at once and asks for fresh ones.
  explicit QuoteSelfListViewModel(int groupId, QObject* parent = nullptr);
  ~QuoteSelfListViewModel() override;

  [[nodiscard]] const watchlist::BMPSeparateStocks& bmpStocks() const { return _bmpStocks; }

  // After the first frame: the columns.
  void init();
  [[nodiscard]] static std::vector<Column> getColumns(int groupId);

  // The refresh group's action: quote rights, the groups with their assets,
  // the BMP split, then the quotes.
  QCoro::Task<void> refresh() override;
  // Fills the quote cache for the listed ones of `ids` with the group's
  // split; nothing for none.
  QCoro::Task<void> fetchQuoteInfo(QStringList ids);
  // The group kept, looked up again when asked or when none is kept.
  std::optional<watchlist::WatchlistGroup> getGroup(bool needUpdate = false);
  QStringList getGroupAssets() override;

  [[nodiscard]] QString getItemSymbol(int row) const override;
  void onItemTap(tables::BuildContext context, int index) override;
  void onItemDoubleTap(tables::BuildContext context, int index) override;

protected:
  QCoro::Task<void> fetchAssets(QStringList ids) override { return fetchQuoteInfo(std::move(ids)); }
  [[nodiscard]] std::vector<quote::QuoteModelPtr> cachedRows(const QStringList& ids) const override;
  void sortRows(std::vector<quote::QuoteModelPtr>& rows, const SortInfo& sortInfo) const override;
  void groupChanged(const QStringList& ids) override;

private:
  std::optional<watchlist::WatchlistGroup> _group;
  watchlist::BMPSeparateStocks _bmpStocks;
};

}  // namespace qorvi::module::main
