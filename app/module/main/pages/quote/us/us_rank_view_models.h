// The US tables of the quote centre, each a server-sorted table of the quote
// cache's models ("changeRate" descending at start):
// - USIngMarketViewModel: all US stocks of one trading phase ("/v1/rank/stock"
//   with the phase's session), pages of 50 appended; every cell reads the
//   phase's snapshot.
// - ZGGViewModel: the China-concept stocks (kind "C"), pages of 50 appended.
// - ETFViewModel: the US ETFs ("/v1/etf/list", the chosen type), always page 1
//   of a growing size (100, rows held + 100) replacing the rows; a fresh load
//   shows the list cache's last first page at once.
// More rows exist while the rows held are fewer than the answer's total; a
// failed append asks the same page again next time (the table base).
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_base.h"
#include "app/quote/data/quote_enums.h"
#include "app/quote/models/quote_model.h"

#include <optional>

namespace qorvi::module::main {

class USRankViewModel : public RankListViewModel<quote::QuoteModelPtr> {
  Q_OBJECT

public:
  inline static const QString kDefaultSortField = QStringLiteral("changeRate");

  void init() { setColumns(buildColumns()); }
  [[nodiscard]] QString getItemSymbol(int row) const override;

protected:
  USRankViewModel(bool showIndex, int pageSize, QObject* parent);
  [[nodiscard]] virtual std::vector<Column> buildColumns() const = 0;
  // The rank answer has already refreshed the cached models.
  [[nodiscard]] QStringList quoteSymbolsOf(const quote::QuoteModelPtr&) const override { return {}; }
  [[nodiscard]] const quote::QuoteModel* liveQuoteOf(const quote::QuoteModelPtr& row) const override { return row.get(); }
  // One page of "/v1/rank/stock" with the list's kind and session.
  QCoro::Task<std::optional<Page>> requestRankPage(PageRequest request, std::optional<QString> kind,
                                                  std::optional<quote::USTradePhaseType> session);
};

class USIngMarketViewModel final : public USRankViewModel {
  Q_OBJECT

public:
  static constexpr int kPageSize = 50;

  USIngMarketViewModel(bool showIndex, quote::USTradePhaseType tradePhase, QObject* parent = nullptr);
  ~USIngMarketViewModel() override;

  [[nodiscard]] quote::USTradePhaseType tradePhase() const { return _tradePhase; }
  // The snapshot the table's phase shows: pre-market, after-hours, else regular.
  [[nodiscard]] static const quote::SnapshotModel* snapshotOf(const quote::QuoteModel& model,
                                                              quote::USTradePhaseType phase);
  [[nodiscard]] static std::vector<Column> getColumns(bool showIndex, quote::USTradePhaseType phase);

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] std::vector<Column> buildColumns() const override { return getColumns(showIndex(), _tradePhase); }

private:
  quote::USTradePhaseType _tradePhase;
};

class ZGGViewModel final : public USRankViewModel {
  Q_OBJECT

public:
  static constexpr int kPageSize = 50;

  explicit ZGGViewModel(bool showIndex, QObject* parent = nullptr);
  ~ZGGViewModel() override;

  // "--" outside the rows.
  [[nodiscard]] QString getItemSymbol(int row) const override;
  [[nodiscard]] static std::vector<Column> getColumns(bool showIndex);

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] std::vector<Column> buildColumns() const override { return getColumns(showIndex()); }
};

class ETFViewModel final : public USRankViewModel {
  Q_OBJECT

public:
  static constexpr int kPageSize = 100;

  explicit ETFViewModel(bool showIndex, QObject* parent = nullptr);
  ~ETFViewModel() override;

  [[nodiscard]] std::optional<int> etfType() const { return _etfType; }
  // The filter's choice (-1 for all in each group): a new type loads the first
  // page; the type in force sends nothing.
  void filterChanged(int category, int direction);
  [[nodiscard]] static std::vector<Column> getColumns(bool showIndex);

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] std::vector<Column> buildColumns() const override { return getColumns(showIndex()); }

private:
  std::optional<int> _etfType;
};

}  // namespace qorvi::module::main
