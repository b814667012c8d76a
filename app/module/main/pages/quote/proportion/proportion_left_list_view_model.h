// One plate table of the industry and concept page: a market's industries or
// its concepts, 50 a page, ranked on the server (change rate, descending, at
// first). Every fresh first page selects its first plate; a tap selects
// another. The selected plate is published on the table's own stream, which
// replays it, so the constituent list hears of the first plate even when it
// starts listening later. The selection is the table's own: the quote centre's
// selected security neither moves nor clears it, and a tap does not change
// the quote centre's selection. Rows take index-quote pushes.
#pragma once

#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/quote/data/quote_enums.h"
#include "app/quote/models/quote_model.h"
#include "streams/replay_latest_subject.h"

namespace qorvi::module::main {

class ProportionLeftListViewModel final : public tables::TableBaseViewModel<quote::QuoteModelPtr> {
  Q_OBJECT

public:
  static constexpr int kPageSize = 50;
  inline static const QString kDefaultSortField = QStringLiteral("changeRate");

  // Asks for the first page at once.
  ProportionLeftListViewModel(core::MarketType market, quote::MarketPlateType plateType, QObject* parent = nullptr);
  ~ProportionLeftListViewModel() override;

  [[nodiscard]] core::MarketType market() const { return _market; }
  [[nodiscard]] quote::MarketPlateType plateType() const { return _plateType; }

  // The columns; notifies.
  void init();
  [[nodiscard]] static std::vector<Column> getColumns();

  // Selects the row and publishes its plate.
  void setSelectStack(int index);
  [[nodiscard]] quote::QuoteModelPtr getDataByIndex(int index) const;
  // The plate of the selected row; none while no row is selected.
  [[nodiscard]] quote::QuoteModelPtr selectQuote() const;
  [[nodiscard]] streams::Stream<quote::QuoteModelPtr> selectedPlate() const { return _selectedPlate.stream(); }

  [[nodiscard]] QString getItemSymbol(int row) const override;
  void onItemTap(tables::BuildContext context, int index) override;
  [[nodiscard]] std::vector<core::MessageReqCmd> subscribeCommands() const override;
  [[nodiscard]] int pinColumnCount() const override { return 1; }

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  void searchSelection() override;

private:
  core::MarketType _market;
  quote::MarketPlateType _plateType;
  // The symbol of the selected plate, so a reload or a push keeps its row.
  std::optional<QString> _selectedSymbol;
  streams::ReplayLatestSubject<quote::QuoteModelPtr> _selectedPlate;
};

// The wire's sort type: 1 for descending, 0 otherwise.
[[nodiscard]] int wireSortType(const tables::RankSortInfo& sort);

}  // namespace qorvi::module::main
