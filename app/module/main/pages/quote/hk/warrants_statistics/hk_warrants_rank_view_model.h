// One tab of the warrant turnover ranking ("涡轮" D, "牛熊证" B): underlyings
// by the turnover of their warrants, from "/v3/warrant/trade/rank", 50 a
// page, "warrantAmount" descending. Rows of mainland and US underlyings are
// dropped. Each fresh non-empty page selects its first row and publishes it
// to the list of that underlying's warrants ("quote/hk/statisticsAbout/
// setSymbol"); the tab's own action ("quote/hk/statistics/tabChange" + D|B)
// publishes the selected row when the tab is shown again.
#pragma once

#include "app/module/main/pages/quote/components/owned_app_action.h"
#include "app/module/main/pages/quote/hk/hk_rank_list_base.h"
#include "app/quote/models/quote_model.h"
#include "app/quote/models/warrant_models.h"

namespace qorvi::table {
class CellElement;
}

namespace qorvi::module::main {

struct WarrantRankRow {
  quote::WarrantRankBean bean;
  quote::QuoteModelPtr quote;
};

class HKWarrantsRankViewModel final : public RankListViewModel<WarrantRankRow> {
  Q_OBJECT

public:
  inline static const QString kTabChangeAction = QStringLiteral("quote/hk/statistics/tabChange");
  inline static const QString kSetSymbolAction = QStringLiteral("quote/hk/statisticsAbout/setSymbol");
  static constexpr int kPageSize = 50;
  static constexpr int kTableWidth = 480;

  explicit HKWarrantsRankViewModel(core::WarrantStatisticsType type, QObject* parent = nullptr);
  ~HKWarrantsRankViewModel() override;

  void init();
  // Also gives up the tab's action.
  void dispose();
  // "D", "B", ... as the actions carry it.
  [[nodiscard]] static QString typeName(core::WarrantStatisticsType type);

  [[nodiscard]] core::WarrantStatisticsType type() const { return _type; }
  [[nodiscard]] QString getItemSymbol(int row) const override;
  [[nodiscard]] int pinColumnCount() const override { return 0; }

  // Publishes `symbol` with this tab's type to the warrants list; notifies.
  void setSelectStack(const QString& symbol);
  void onItemTap(tables::BuildContext context, int index) override;
  // The tab is shown again: its selected row (row 0 when none) is published.
  void onTabChange();

  // Whether a rank row's underlying is listed in Hong Kong (not sh, sz, us).
  [[nodiscard]] static bool isHongKongUnderlying(const std::optional<QString>& symbol);
  [[nodiscard]] static std::vector<Column> getColumns();
  // The long/short bar of a row: none when both integer parts are 0.
  [[nodiscard]] static std::shared_ptr<const table::CellElement> ratioBar(const quote::WarrantRankBean& bean);

protected:
  void searchSelection() override;
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] QStringList quoteSymbolsOf(const WarrantRankRow& row) const override { return {row.quote->symbol}; }

private:
  core::WarrantStatisticsType _type;
  OwnedAppAction _tabChange;
};

}  // namespace qorvi::module::main
