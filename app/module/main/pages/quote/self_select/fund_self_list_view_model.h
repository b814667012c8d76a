// The fund table of one watchlist group in the quote centre's self-select
// tab: the group's funds as the shared cached fund models, their daily
// performance reloaded on creation, refresh and the watchlist's reload
// event, in the group's own sort (named funds first). A row opens the fund's
// page in the detail pane; its menu buys, redeems and edits the watchlist.
#pragma once

#include "app/module/main/pages/quote/self_select/self_list_view_model.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/quote/fund/fund_model.h"

namespace qorvi::module::main {

class FundSelfListViewModel final : public SelfListViewModel<quote::FundModelPtr> {
  Q_OBJECT

public:
  explicit FundSelfListViewModel(int groupId, QObject* parent = nullptr);
  ~FundSelfListViewModel() override;

  void init();
  [[nodiscard]] static std::vector<Column> getColumns();

  // The refresh group's action: the funds' performance.
  QCoro::Task<void> refresh() override;
  QCoro::Task<void> fetchFundInfo(QStringList assetIds);
  // Looked up afresh on every use.
  [[nodiscard]] std::optional<watchlist::WatchlistGroup> getGroup() const;
  QStringList getGroupAssets() override;

  // The fund's asset id: ISIN "." currency in lower case.
  [[nodiscard]] QString getItemSymbol(int row) const override;
  void onItemDoubleTap(tables::BuildContext context, int index) override;
  [[nodiscard]] std::vector<menu::DTMenuItem> getMenuData(tables::BuildContext context, int index) override;

protected:
  QCoro::Task<void> fetchAssets(QStringList ids) override { return fetchFundInfo(std::move(ids)); }
  [[nodiscard]] std::vector<quote::FundModelPtr> cachedRows(const QStringList& ids) const override;
  void sortRows(std::vector<quote::FundModelPtr>& rows, const SortInfo& sortInfo) const override;
};

}  // namespace qorvi::module::main
