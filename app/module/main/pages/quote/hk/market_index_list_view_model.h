// The constituents of one market index as a server-sorted, paged table of the
// quote cache's models ("/v3/index/constituent" for Hong Kong, "/v1/…"
// otherwise). A BMP user's pages of a Hong Kong index are cut to
// `pageSizeWithoutPermission`; more pages exist while the reported total
// exceeds the rows held. Sorting stops at the volume column.
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_base.h"
#include "app/quote/models/quote_model.h"

namespace qorvi::module::main {

struct MarketIndexListOptions {
  bool supportLoadMore = true;
  int pageSizeWithoutPermission = 20;
};

class MarketIndexListViewModel final : public RankListViewModel<quote::QuoteModelPtr> {
  Q_OBJECT

public:
  static constexpr int kPageSize = 50;
  inline static const QString kDefaultSortField = QStringLiteral("changeRate");

  // Sends the first page at once, with the symbol and the cap already set.
  explicit MarketIndexListViewModel(QString symbol, MarketIndexListOptions options = {}, QObject* parent = nullptr);
  ~MarketIndexListViewModel() override;

  void init();

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] int pageSizeWithoutPermission() const { return _pageSizeWithoutPermission; }
  [[nodiscard]] QString getItemSymbol(int row) const override;

  // The page size of a request for `symbol`, the user's Hong Kong level asked afresh.
  [[nodiscard]] static int requestPageSize(const QString& symbol, int pageSize, int pageSizeWithoutPermission);
  [[nodiscard]] static std::vector<Column> getColumns();

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  // The constituent answer has already refreshed the cached models.
  [[nodiscard]] QStringList quoteSymbolsOf(const quote::QuoteModelPtr&) const override { return {}; }
  [[nodiscard]] const quote::QuoteModel* liveQuoteOf(const quote::QuoteModelPtr& row) const override { return row.get(); }

private:
  QString _symbol;
  int _pageSizeWithoutPermission;
};

}  // namespace qorvi::module::main
