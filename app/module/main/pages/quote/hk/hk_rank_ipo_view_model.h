// The ranking of recent Hong Kong listings ("/v3/rank/ipo"): issue price,
// first-day result and performance since listing of each item, with the live
// price from the quote cache's model of its symbol. The records carry the
// one-lot allotment rate and the change since listing in hundredths of a
// percent; the table shows them in percent.
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_base.h"
#include "app/quote/ipo/ipo_rank.h"
#include "app/quote/models/quote_model.h"

namespace qorvi::module::main {

struct HKRankIpoRow {
  quote::ipo::IpoRankItem item;
  quote::QuoteModelPtr quote;
};

class HKRankIpoViewModel final : public RankListViewModel<HKRankIpoRow> {
  Q_OBJECT

public:
  inline static const QString kDefaultSortField = QStringLiteral("listingDate");

  // Sends the first page at once.
  HKRankIpoViewModel(int pageSize, bool supportLoadMore, bool needSortNum = true, QObject* parent = nullptr);
  ~HKRankIpoViewModel() override;

  void init();

  [[nodiscard]] bool needSortNum() const { return _needSortNum; }
  [[nodiscard]] QString getItemSymbol(int row) const override;
  // The row-number flag of the base stays on: three columns stay in view.
  [[nodiscard]] int pinColumnCount() const override { return 3; }
  [[nodiscard]] std::vector<core::MessageReqCmd> subscribeCommands() const override {
    return {core::MessageReqCmd::subscribeSnapshot};
  }

  // Whether a page follows the answer, by the answer's own numbers.
  [[nodiscard]] static bool hasMoreAfter(const quote::ipo::IpoRankList& answer);
  [[nodiscard]] static std::vector<Column> getColumns(bool needSortNum);

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] QStringList quoteSymbolsOf(const HKRankIpoRow& row) const override { return {row.quote->symbol}; }

private:
  bool _needSortNum;
};

}  // namespace qorvi::module::main
