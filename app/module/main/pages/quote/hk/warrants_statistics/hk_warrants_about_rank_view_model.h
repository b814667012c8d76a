// The warrants of the underlying chosen in the turnover ranking: empty until
// the ranking publishes one through "quote/hk/statisticsAbout/setSymbol",
// then page 1 of "/v3/warrant/list" for it — bull and bear contracts only
// for the "牛熊证" tab — 50 a page, "changeRate" descending, the warrant
// table's 26 columns; the header shows the underlying's quote.
#pragma once

#include "app/module/main/pages/quote/components/owned_app_action.h"
#include "app/module/main/pages/quote/hk/warrants/warrant_columns.h"

namespace qorvi::module::main {

class HKWarrantsAboutRankViewModel final : public RankListViewModel<WarrantRow> {
  Q_OBJECT

public:
  inline static const QString kListPath = QStringLiteral("/v3/warrant/list");
  static constexpr int kPageSize = 50;

  explicit HKWarrantsAboutRankViewModel(QObject* parent = nullptr);
  ~HKWarrantsAboutRankViewModel() override;

  void init();
  void dispose();

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] core::WarrantStatisticsType type() const { return _type; }
  [[nodiscard]] const quote::QuoteModelPtr& underlyingQuote() const { return _underlyingQuote; }
  [[nodiscard]] QString getItemSymbol(int row) const override;

  // The handler of the set-symbol action: stores both, clears the
  // selection, shows the cached quote, then refreshes.
  QCoro::Task<void> setAboutSymbol(QString symbol, core::WarrantStatisticsType type);
  // The underlying's quote in the background, and page 1 at once.
  QCoro::Task<void> refreshAll();

  [[nodiscard]] static Json requestBody(const QString& symbol, core::WarrantStatisticsType type, int pageNum, int pageSize,
                                        const tables::RankSortInfo& sort);

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] QStringList quoteSymbolsOf(const WarrantRow& row) const override { return {row.quote->symbol}; }

private:
  QCoro::Task<void> refreshUnderlying(QString asked);

  QString _symbol;
  core::WarrantStatisticsType _type = core::WarrantStatisticsType::D;
  quote::QuoteModelPtr _underlyingQuote;
  OwnedAppAction _setSymbol;
};

}  // namespace qorvi::module::main
