// The four Stock Connect rankings of the mainland overview's rank block, each
// of one direction, 50 rows a page, without row numbers: net buying,
// gainers or losers (each row with the cached quote of its symbol, whose
// figures the quote cells show), the day's turnover (one page, sorted here)
// and shareholding increase. Northbound lists ask the mainland adapter under
// /v1, southbound the Hong Kong adapter under /v3; the turnover list always
// "/v3/stockConnect/rank/traded".
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_base.h"
#include "app/module/utils/market/hsg/hsg_enums.h"
#include "app/module/utils/market/hsg/mode/change_rate_rank.h"
#include "app/module/utils/market/hsg/mode/net_turnover_in_rank.h"
#include "app/module/utils/market/hsg/mode/shareholdings_rank.h"
#include "app/module/utils/market/hsg/mode/traded_rank_bean.h"
#include "app/quote/models/quote_model.h"

namespace qorvi::module::main {

using market::hsg::Direction;

inline constexpr int kHSRankPageSize = 50;

// Whether a page follows a paged answer.
[[nodiscard]] bool hsRankHasMore(bool isLastPage, std::size_t rows);

class HSRankNetTurnoverViewModel final : public RankListViewModel<market::hsg::NetTurnoverInRankBean> {
  Q_OBJECT

public:
  // Sends the first page at once.
  explicit HSRankNetTurnoverViewModel(Direction direction, QObject* parent = nullptr);
  ~HSRankNetTurnoverViewModel() override;

  void init();
  [[nodiscard]] Direction direction() const { return _direction; }
  [[nodiscard]] QString getItemSymbol(int row) const override;
  [[nodiscard]] static std::vector<Column> getColumns();

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] QStringList quoteSymbolsOf(const market::hsg::NetTurnoverInRankBean&) const override { return {}; }

private:
  Direction _direction;
};

struct HSRankChangeRow {
  market::hsg::ChangeRateRankBean rank;
  quote::QuoteModelPtr quote;
};

class HSRankChangeViewModel final : public RankListViewModel<HSRankChangeRow> {
  Q_OBJECT

public:
  // `isFalling`: the losers, change rate ascending; else the gainers.
  HSRankChangeViewModel(bool isFalling, Direction direction, QObject* parent = nullptr);
  ~HSRankChangeViewModel() override;

  void init();
  [[nodiscard]] bool isFalling() const { return _isFalling; }
  [[nodiscard]] Direction direction() const { return _direction; }
  [[nodiscard]] QString getItemSymbol(int row) const override;
  [[nodiscard]] static std::vector<Column> getColumns();

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] QStringList quoteSymbolsOf(const HSRankChangeRow& row) const override { return {row.rank.symbol}; }
  [[nodiscard]] const quote::QuoteModel* liveQuoteOf(const HSRankChangeRow& row) const override { return row.quote.get(); }

private:
  bool _isFalling;
  Direction _direction;
};

class HSRankTradeViewModel final : public RankListViewModel<market::hsg::TradedRankBean> {
  Q_OBJECT

public:
  explicit HSRankTradeViewModel(Direction direction, QObject* parent = nullptr);
  ~HSRankTradeViewModel() override;

  void init();
  [[nodiscard]] Direction direction() const { return _direction; }
  [[nodiscard]] QString getItemSymbol(int row) const override;
  [[nodiscard]] static std::vector<Column> getColumns();

  // The one page is sorted here: the sort state moves as for a server list,
  // then the rows are ordered by that field.
  QCoro::Task<void> sort(QString field) override;
  // The comparison key of a field: 1 turnover, 2 sold amount, else bought amount.
  [[nodiscard]] static int compareKey(const QString& field);

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] QStringList quoteSymbolsOf(const market::hsg::TradedRankBean&) const override { return {}; }

private:
  void sortRows();

  Direction _direction;
};

class HSRankShareholdingsViewModel final : public RankListViewModel<market::hsg::ShareholdingsRankBean> {
  Q_OBJECT

public:
  explicit HSRankShareholdingsViewModel(Direction direction, QObject* parent = nullptr);
  ~HSRankShareholdingsViewModel() override;

  void init();
  [[nodiscard]] Direction direction() const { return _direction; }
  [[nodiscard]] QString getItemSymbol(int row) const override;
  [[nodiscard]] static std::vector<Column> getColumns();

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] QStringList quoteSymbolsOf(const market::hsg::ShareholdingsRankBean&) const override { return {}; }

private:
  Direction _direction;
};

}  // namespace qorvi::module::main
