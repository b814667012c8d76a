// The A/H premium ranking in full ("/main2/ah_premium"): the companies listed
// both in Hong Kong and on the mainland, with the H share's premium over the
// A share and both lines' prices and change rates, 20 rows a page, sortable
// by the premium and by either change rate. A row opens the H share.
//
// Pull-up loads more only with real-time Hong Kong quotes; without them the
// first page and the BMP notice show. The page reloads in its current sort
// when a page above it closes and on return to the application (on the
// desktop every activation of the window counts as a return, so only when
// the last load is at least 10 s old).
#pragma once

#include "app/widgets/table/grid_cell.h"
#include "app/widgets/table/table_elements.h"
#include "clock/clock.h"
#include "navigator/route_observer.h"
#include "state/watch.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <array>
#include <optional>
#include <vector>

namespace qorvi::simple_table {
class SimpleTable;
}
namespace qorvi::ui {
class SmartRefresher;
class GeneralScaffold;
}  // namespace qorvi::ui

namespace qorvi::module::main2::market {

class AHPageModel;

class AHPage final : public QWidget, public navigator::RouteAware {
  Q_OBJECT

public:
  inline static const QString kBmpNotice = QStringLiteral("BMP行情仅支持查看20只股票");
  // The column keys in order; the sortable ones are 0, 3 and 6.
  inline static const QStringList kColumns{QStringLiteral("ahPremiumRate"), QStringLiteral("hkSymbol"),
                                           QStringLiteral("hkPrice"),       QStringLiteral("hkChangeRate"),
                                           QStringLiteral("cnSymbol"),      QStringLiteral("cnPrice"),
                                           QStringLiteral("cnChangeRate")};
  inline static constexpr std::chrono::milliseconds kResumeRefreshAge{10'000};

  explicit AHPage(QWidget* parent = nullptr, AHPageModel* model = nullptr, clock::Clock& clock = clock::defaultClock());
  ~AHPage() override;

  [[nodiscard]] AHPageModel& model() const { return *_model; }
  [[nodiscard]] simple_table::SimpleTable* table() const { return _table; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }
  [[nodiscard]] ui::GeneralScaffold* scaffold() const { return _scaffold; }
  [[nodiscard]] static bool isSortable(int column) { return column == 0 || column == 3 || column == 6; }
  // Pull-up is on: Hong Kong quotes are real-time for the user.
  [[nodiscard]] bool loadMoreEnabled() const { return _loadMore; }
  // The rows the table shows (at most one page without real-time quotes).
  [[nodiscard]] int shownRows() const;
  // The arrow a header shows now.
  [[nodiscard]] table::ColumnSortType headerSort(int column) const;

  // A click on a header (data column 0–6); the others do nothing.
  void tapHeader(int column);
  // Page 1 in `field` and `type` behind the loading overlay; kept on success.
  QCoro::Task<void> onSortField(QString field, std::optional<table::ColumnSortType> type);
  QCoro::Task<void> refresh();
  QCoro::Task<void> loadMore();

  void didPopNext() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void rebuild();
  void applyPermission();
  void reloadInCurrentSort();
  [[nodiscard]] QString routeName() const;

  clock::Clock& _clock;
  AHPageModel* _model;  // a child
  ui::GeneralScaffold* _scaffold = nullptr;
  simple_table::SimpleTable* _table = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
  QStringList _titles;
  bool _loadMore = false;
  bool _routeSubscribed = false;
  int _lifecycleObserver = 0;
  std::optional<qint64> _lastLoadMs;
  state::WatchHandle _themeWatch;
  // The shown rows' cells, made when the rows change.
  struct RowCells {
    table::GridCell name;
    std::array<table::GridCell, 7> values;
  };
  std::vector<RowCells> _cells;
};

}  // namespace qorvi::module::main2::market
