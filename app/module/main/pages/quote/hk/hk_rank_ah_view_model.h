// The A/H premium table: companies listed in Hong Kong and on the mainland,
// ranked on the server by "/v3/rank/market/premium". A row holds the quote
// cache's models of both legs, H first; the row's security is the H share.
// After a page is in place the two legs' premiums and quotes are fetched
// together and the table is told when both are in.
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_base.h"
#include "app/quote/models/quote_model.h"

namespace qorvi::quote {
struct MarketPremiumBean;
}

namespace qorvi::module::main {

struct HKRankAHRow {
  quote::QuoteModelPtr hk;
  quote::QuoteModelPtr cn;
};

class HKRankAHViewModel final : public RankListViewModel<HKRankAHRow> {
  Q_OBJECT

public:
  inline static const QString kPath = QStringLiteral("/v3/rank/market/premium");
  inline static const QString kDefaultSortField = QStringLiteral("ahPremiumRate");

  // Sends the first page at once.
  HKRankAHViewModel(bool needSortNum, int pageSize, bool supportLoadMore, QObject* parent = nullptr);
  ~HKRankAHViewModel() override;

  void init();

  [[nodiscard]] QString getItemSymbol(int row) const override;
  [[nodiscard]] int pinColumnCount() const override { return showIndex() ? 2 : 1; }
  [[nodiscard]] std::vector<core::MessageReqCmd> subscribeCommands() const override;

  [[nodiscard]] static Json requestBody(int pageNum, int pageSize, const tables::RankSortInfo& sort);
  // The premium rows of an answer (none for one that is not an object) and
  // whether another page follows.
  [[nodiscard]] static std::optional<std::pair<std::vector<quote::MarketPremiumBean>, bool>> readPage(const Json& payload);
  // `scale`: the columns' widths times it (at least 1).
  [[nodiscard]] static std::vector<Column> getColumns(bool needSortNum, qreal scale = 1);
  // The columns widen to share `available` px when they need less.
  void fitWidth(qreal available);

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] QStringList quoteSymbolsOf(const HKRankAHRow& row) const override {
    return {row.hk->symbol, row.cn->symbol};
  }
  void refreshPageQuotes(QStringList symbols) override;

private:
  qreal _scale = 1;
};

}  // namespace qorvi::module::main
