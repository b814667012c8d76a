// The warrants centre's list: Hong Kong warrants from "/v3/warrant/list"
// with the panel's filter, 50 a page, "amount" descending, the 26 warrant
// columns. Besides the table it holds the panel: six choice maps (kind,
// issuer, maturity, moneyness, gearing, status), the issuer section's fold
// flag, the four bound inputs' texts and the filter in force. Choices change
// the filter at once; the list follows on the next fetch. An answer for an
// underlying that is no longer the filter's is dropped unseen.
#pragma once

#include "app/module/main/pages/quote/components/filter_option_map.h"
#include "app/module/main/pages/quote/hk/warrants/warrant_columns.h"
#include "app/core/enums/asset_target_type.h"
#include "app/module/utils/filter/warrant_filter.h"
#include "clock/clock.h"

#include <QHash>
#include <array>
#include <memory>
#include <optional>

namespace qorvi::module::main {

class WarrantsCenterViewModel final : public RankListViewModel<WarrantRow> {
  Q_OBJECT

public:
  inline static const QString kListPath = QStringLiteral("/v3/warrant/list");
  inline static const QString kIssuerPath = QStringLiteral("/v3/warrant/issuer");
  inline static const QString kSearchAction = QStringLiteral("warrantSearch");
  inline static const QString kIssuerKey = QStringLiteral("issuer");
  static constexpr int kPageSize = 50;
  static constexpr int kMaxFoldedChoices = 15;

  enum Section { kind = 0, issuer, maturity, moneyness, gearing, status, sectionCount };
  enum Input { minPremium = 0, maxPremium, minRate, maxRate, inputCount };

  // Sends page 1 with the default filter, then the issuer request. `clock`
  // gives today's Hong Kong date for the maturity window.
  explicit WarrantsCenterViewModel(clock::Clock& clock = clock::defaultClock(), QObject* parent = nullptr);
  ~WarrantsCenterViewModel() override;

  void init();
  [[nodiscard]] QString getItemSymbol(int row) const override;

  [[nodiscard]] int total() const { return _total; }
  [[nodiscard]] bool isShowFilter() const { return _showFilter; }
  [[nodiscard]] const FilterOptionMap& options(Section section) const { return _options[section]; }
  [[nodiscard]] const QHash<QString, bool>& expandStates() const { return _expandStates; }
  [[nodiscard]] const QString& inputText(Input input) const { return _inputs[input]; }
  void setInputText(Input input, const QString& text) { _inputs[input] = text; }

  [[nodiscard]] const warrant::FilterParams& filterParams();
  [[nodiscard]] static warrant::FilterParams defaultFilter() { return {}; }

  void toggleFilter();
  void toggleFilterExpand(const QString& key, bool expanded);
  void updateFilter(const warrant::FilterParams& filter, bool notify = true);
  // The default filter, the inputs and the search box emptied, page 1.
  QCoro::Task<void> resetFilter();
  // The default filter for `symbol` (a warrant jump), the inputs emptied, page 1.
  QCoro::Task<void> resetFilterFromWarrantJump(QString symbol);
  // Only the underlying changes; page 1.
  QCoro::Task<void> resetFilterWithKeyWord(QString keyword);
  // A pick of the search box: a security is the underlying; a warrant, CBBC
  // or inline warrant picks its own underlying (nothing changes when its
  // static information names none).
  QCoro::Task<void> chooseUnderlying(QString assetId, core::AssetTargetType type);
  QCoro::Task<void> fetchIssuer();

  [[nodiscard]] static Json requestBody(const warrant::FilterParams& filter, const QDate& today, int pageNum, int pageSize,
                                        const tables::RankSortInfo& sort);

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;
  [[nodiscard]] QStringList quoteSymbolsOf(const WarrantRow& row) const override { return {row.quote->symbol}; }

private:
  // What the answer of the page being asked found.
  struct Outcome {
    std::optional<int> total;
    bool stale = false;
  };

  void initFilterData();
  void clearTextController();

  clock::Clock& _clock;
  int _total = 0;
  bool _showFilter = true;
  std::array<FilterOptionMap, sectionCount> _options;
  QHash<QString, bool> _expandStates;
  std::array<QString, inputCount> _inputs;
  std::optional<warrant::FilterParams> _filter;
  std::shared_ptr<Outcome> _outcome;
};

}  // namespace qorvi::module::main
