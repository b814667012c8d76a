// The fund table of one watchlist group in the quote centre's self-select
// tab: the group's funds as the shared cached fund models, their daily
// performance reloaded on creation, refresh and the watchlist's reload
// event, in the group's own sort (named funds first). A row opens the
// fund's page in the detail pane; its menu buys, redeems and edits the
// watchlist.
#pragma once

#include "app/module/main/pages/quote/self_select/self_list_support.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/module/utils/watchlist/models/watch_stocks_sort_info.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/quote/fund/fund_model.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <vector>

namespace qorvi::module::main {

class FundSelfListViewModel final : public tables::TableBaseViewModel<quote::FundModelPtr> {
  Q_OBJECT

public:
  inline static const QString kDefaultSortField = QStringLiteral("mktValueRatio");

  explicit FundSelfListViewModel(int groupId, QObject* parent = nullptr);
  ~FundSelfListViewModel() override;

  [[nodiscard]] int groupId() const { return _groupId; }
  [[nodiscard]] const std::vector<quote::FundModelPtr>& allItems() const { return _allItems; }
  [[nodiscard]] bool isListening() const { return _listeners.active(); }

  void init();
  [[nodiscard]] static std::vector<Column> getColumns();

  // The refresh group's action: the funds' performance.
  QCoro::Task<void> refresh();
  QCoro::Task<void> updateQuote();
  QCoro::Task<void> fetchFundInfo(QStringList assetIds);
  void _updateList();
  void updateSortData(const std::optional<watchlist::WatchStocksSortInfo>& sortInfo);
  [[nodiscard]] std::optional<watchlist::WatchStocksSortInfo> currentSortInfo() const;
  // Looked up afresh on every use.
  [[nodiscard]] std::optional<watchlist::WatchlistGroup> getGroup() const;
  [[nodiscard]] QStringList getGroupAssets() const;

  QCoro::Task<void> sort(QString field) override;
  [[nodiscard]] std::optional<tables::RankSortInfo> getSortInfoByField(const QString& field) const override;
  // The fund's asset id: ISIN "." currency in lower case.
  [[nodiscard]] QString getItemSymbol(int row) const override;
  void onItemDoubleTap(tables::BuildContext context, int index) override;
  [[nodiscard]] std::vector<menu::DTMenuItem> getMenuData(tables::BuildContext context, int index) override;

  void dispose();

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;

private:
  [[nodiscard]] std::vector<quote::FundModelPtr> sorted(
      const std::optional<watchlist::WatchStocksSortInfo>& sortInfo) const;

  int _groupId;
  std::vector<quote::FundModelPtr> _allItems;
  SelfListListeners _listeners;
};

}  // namespace qorvi::module::main
