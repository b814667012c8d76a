// The Hong Kong stock ranking table: all stocks, the main board ("MAIN") or
// the hot list, sorted on the server by "/v3/rank/stock". A row is the raw
// ranking record with the quote cache's model of its symbol; the turnover,
// five-minute and year rates fall back to the record while the quote has none.
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_base.h"
#include "app/quote/models/quote_model.h"
#include "json/json.h"

#include <optional>

namespace qorvi::module::main {

struct HKRankStockRow {
  Json item;
  quote::QuoteModelPtr quote;
};

class HKRankStockViewModel final : public RankListViewModel<HKRankStockRow> {
  Q_OBJECT

public:
  inline static const QString kPath = QStringLiteral("/v3/rank/stock");
  inline static const QString kDefaultSortField = QStringLiteral("changeRate");

  // Sends the first page at once.
  HKRankStockViewModel(bool showIndex, int pageSize, bool supportLoadMore,
                       std::optional<QString> market = std::nullopt, QObject* parent = nullptr);
  ~HKRankStockViewModel() override;

  // Builds the columns and notifies.
  void init();

  [[nodiscard]] const std::optional<QString>& market() const { return _market; }
  [[nodiscard]] QString getItemSymbol(int row) const override;

  // ["EQTY"] for the main board (any case), else ["EQTY", "TRST"].
  [[nodiscard]] static Json paramTypes(const std::optional<QString>& market);
  [[nodiscard]] static Json requestBody(int pageNum, int pageSize, const tables::RankSortInfo& sort,
                                        const std::optional<QString>& market);
  // Whether a page follows the one answered, asked with `pageSize` rows.
  [[nodiscard]] static bool hasNextPage(const Json& payload, int pageNum, int pageSize);
  [[nodiscard]] static std::vector<Column> getColumns(bool showIndex);

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] QStringList quoteSymbolsOf(const HKRankStockRow& row) const override { return {row.quote->symbol}; }
  [[nodiscard]] const quote::QuoteModel* liveQuoteOf(const HKRankStockRow& row) const override { return row.quote.get(); }

private:
  std::optional<QString> _market;
};

}  // namespace qorvi::module::main
