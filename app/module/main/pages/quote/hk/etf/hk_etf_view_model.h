// The Hong Kong ETF sub-tab's list: funds paged from "/v3/etf/list" with the
// panel's filter, 50 a page, row numbers, "changeRate" descending. A row is
// the raw record with the quote cache's model of its symbol; the fund size
// and expense ratio come from the record. Besides the table it holds the
// panel: five choice maps (category, issuer, asset class, area, direction),
// the expand flags of the long ones, the four range inputs' texts and the
// filter in force. Choices change the filter at once; the list follows on
// the next fetch (confirm, reset, sort, refresh, load-more).
#pragma once

#include "app/module/main/pages/quote/components/filter_option_map.h"
#include "app/module/main/pages/quote/hk/hk_rank_list_base.h"
#include "app/module/utils/filter/etf_filter.h"
#include "app/quote/models/quote_model.h"
#include "json/json.h"

#include <QHash>
#include <memory>
#include <array>
#include <optional>

namespace qorvi::module::main {

struct HKETFRow {
  Json item;
  quote::QuoteModelPtr quote;
};

class HKETFViewModel final : public RankListViewModel<HKETFRow> {
  Q_OBJECT

public:
  inline static const QString kListPath = QStringLiteral("/v3/etf/list");
  inline static const QString kIssuerPath = QStringLiteral("/v3/etf/issuer");
  inline static const QString kAreaPath = QStringLiteral("/v3/etf/area");
  inline static const QString kDirectionPath = QStringLiteral("/v3/etf/direction");
  inline static const QString kAll = QStringLiteral("all");
  static constexpr int kPageSize = 50;
  // A server-filled section longer than this starts folded to it.
  static constexpr int kMaxFoldedChoices = 15;

  // The choice maps, in panel order of their data.
  enum Section { category = 0, issuer, underlying, area, direction, sectionCount };
  // The four range inputs.
  enum Input { expenseRateLow = 0, expenseRateHigh, totalAssetLow, totalAssetHigh, inputCount };

  // Sends the first page, then the area, direction and issuer fetches.
  explicit HKETFViewModel(QObject* parent = nullptr);
  ~HKETFViewModel() override;

  // The fixed choices, then the columns; notifies.
  void init();

  [[nodiscard]] QString getItemSymbol(int row) const override;

  [[nodiscard]] int total() const { return _total; }
  [[nodiscard]] bool isShowFilter() const { return _showFilter; }
  [[nodiscard]] const FilterOptionMap& options(Section section) const { return _options[section]; }
  [[nodiscard]] const QHash<QString, bool>& expandStates() const { return _expandStates; }
  [[nodiscard]] const QString& inputText(Input input) const { return _inputs[input]; }
  void setInputText(Input input, const QString& text) { _inputs[input] = text; }

  // The filter in force, made as the default on first use.
  [[nodiscard]] const etf::FilterParams& filterParams();
  // The filter's value of a choice section, and the filter with it replaced.
  [[nodiscard]] QString chosen(Section section);
  [[nodiscard]] etf::FilterParams withChoice(Section section, const QString& key);
  [[nodiscard]] static etf::FilterParams defaultFilter() { return {}; }

  void toggleFilter();
  // Only for a key the expand map holds.
  void toggleFilterExpand(const QString& key, bool expanded);
  void updateFilter(const etf::FilterParams& filter, bool notify = true);
  // The default filter, the four inputs emptied, then page 1.
  QCoro::Task<void> resetFilter();

  QCoro::Task<void> fetchIssuer();
  QCoro::Task<void> fetchArea();
  QCoro::Task<void> fetchDirection();

  // The body of a page request: paging and sort, then the filter's keys.
  [[nodiscard]] static Json requestBody(int pageNum, int pageSize, const tables::RankSortInfo& sort,
                                        const etf::FilterParams& filter);
  [[nodiscard]] static std::vector<Column> getColumns();

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] QStringList quoteSymbolsOf(const HKETFRow& row) const override { return {row.quote->symbol}; }
  [[nodiscard]] const quote::QuoteModel* liveQuoteOf(const HKETFRow& row) const override { return row.quote.get(); }

private:
  void initFilterData();
  // The server's choices of one section after its "all", the whole list: a
  // section longer than the fold limit starts folded, a fold the user opened
  // stays open while it still folds, and a chosen value no longer offered
  // goes back to "all".
  void setServerChoices(Section section, const QString& expandKey, const std::vector<std::pair<QString, QString>>& choices);

  int _total = 0;
  bool _showFilter = true;
  std::array<FilterOptionMap, sectionCount> _options;
  QHash<QString, bool> _expandStates;
  std::array<QString, inputCount> _inputs;
  std::optional<etf::FilterParams> _filter;
  // Where the answer of the page being asked puts its total.
  std::shared_ptr<std::optional<int>> _answerTotal;
};

}  // namespace qorvi::module::main
