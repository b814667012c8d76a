// The state of the warrant and CBBC statistics page: the day's statistics of
// the seven derivative groups and the two rankings of the underlyings with
// the most active derivatives (warrants "D", CBBCs "B"), each paged by 20 and
// sortable by the underlying's or the derivatives' turnover.
//
// Each ranking numbers its requests: a reload or a new sort makes every
// answer of an earlier one stale (dropped, never appended to the new order),
// and a failed page leaves the page number where it was, so the next load
// asks for it again. Rows of mainland and US underlyings are never kept.
#pragma once

#include "app/module/utils/tables/table/column_info.h"
#include "app/quote/models/warrant_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

namespace qorvi::module::main2::market {

using WarrantRank = tables::ColumnInfo<quote::WarrantRankBean>;

// No rows yet, the derivatives' turnover descending, page 1, last page until
// the first answer says otherwise.
[[nodiscard]] WarrantRank defaultWarrantRank();

struct DerivativeStore {
  // By WarrantStatisticsType: ALL, B, BE, BU, D, DC, DP.
  std::array<std::optional<quote::WarrantStatisticsModel>, 7> statistics;
  quote::WarrantStatisticsType selectedType = quote::WarrantStatisticsType::D;
  WarrantRank rankB = defaultWarrantRank();
  WarrantRank rankD = defaultWarrantRank();
};

class DerivativeViewModel final : public QObject {
  Q_OBJECT

public:
  inline static const QString kOwnerAmount = QStringLiteral("ownerAmount");
  inline static const QString kWarrantAmount = QStringLiteral("warrantAmount");
  static constexpr int kPageSize = 20;

  explicit DerivativeViewModel(QObject* parent = nullptr);

  [[nodiscard]] const DerivativeStore& store() const { return _store; }
  // The statistics of a group; none until received.
  [[nodiscard]] const std::optional<quote::WarrantStatisticsModel>& getState(quote::WarrantStatisticsType type) const;
  // The ranking of a type: D's for D, B's for every other type.
  [[nodiscard]] const WarrantRank& rankOf(quote::WarrantStatisticsType type) const;
  [[nodiscard]] const WarrantRank& selectedRank() const { return rankOf(_store.selectedType); }
  // The share of the good (calls, bulls) and bad (puts, bears) positions in
  // the market's turnover, in percent; a missing group counts as 0.
  [[nodiscard]] double goodPercent() const;
  [[nodiscard]] double badPercent() const;

  // Statistics and both rankings together.
  QCoro::Task<void> initState();
  // Statistics and the selected ranking; true when both came.
  QCoro::Task<bool> onRefresh();
  QCoro::Task<bool> onLoadMore();
  // Page 1 of the selected ranking in that sort.
  QCoro::Task<void> onSort(table::ColumnSortType sortType, QString sortField);
  void onWarrantTypeChange(quote::WarrantStatisticsType type);

  QCoro::Task<bool> fetchStatistic();
  QCoro::Task<bool> fetchRankByType(quote::WarrantStatisticsType type, bool reload = false,
                                    std::optional<QString> sortField = std::nullopt,
                                    std::optional<table::ColumnSortType> sortType = std::nullopt);

Q_SIGNALS:
  void changed();
  // The footer: paging starts over, or the selected ranking has no more.
  void footerReset();
  void footerNoMore();

private:
  [[nodiscard]] static bool isB(quote::WarrantStatisticsType type) { return type != quote::WarrantStatisticsType::D; }
  WarrantRank& rankRef(quote::WarrantStatisticsType type) { return isB(type) ? _store.rankB : _store.rankD; }

  DerivativeStore _store;
  // Per ranking (0 D, 1 B): the current order's number and requests out.
  std::array<quint64, 2> _order{};
  std::array<int, 2> _inFlight{};
};

}  // namespace qorvi::module::main2::market
