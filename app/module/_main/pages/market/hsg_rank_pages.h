// The four Stock Connect rank pages the tab's "查看更多" opens: net buying,
// rise or fall, turnover and shares increase, each the full form of its table
// under a title bar ("北向"/"南向" + the rank's name). Pages of 20 rows load as
// the user scrolls to the end or returns from a page above; a sort asks page 1
// again in the new order. The turnover list is not paged: it sorts itself and
// shows "没有更多了" at once.
//
// RankState is the paging shared by the three paged pages. A reload (a sort)
// cancels the running request: its answer is dropped and never shown.
#pragma once

#include "app/module/utils/market/hsg/fetch.h"
#include "app/module/utils/market/hsg/widget/rank_table.h"
#include "navigator/route_arguments.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::ui {
class GeneralScaffold;
}

namespace qorvi::module::main2::market {

using module::market::hsg::Direction;

// What a rank page is opened with; a missing map or key takes its default.
template <class Row>
struct HsgRankPageArguments {
  Direction direction = Direction::NB;
  std::vector<Row> source;
  int pageIndex = 0;
  int sortType = 0;
  QString sortField;
  bool isFallRate = false;

  [[nodiscard]] static HsgRankPageArguments from(const navigator::RouteArguments& arguments);
  // The map the tab hands over.
  [[nodiscard]] QVariantMap toMap(bool withPageIndex = true) const;
};

// The paging of one list: the rows shown, the last page shown, whether more
// exists, and the one running request.
template <class Row, class List>
class RankState final {
public:
  using Fetch = std::function<QCoro::Task<quote::QuoteResult<List>>(Direction, int pageNum, QString sortField, int sortType)>;

  RankState(Fetch fetch, std::function<void()> changed) : _fetch(std::move(fetch)), _changed(std::move(changed)) {}
  ~RankState() { cancel(); }

  void start(const HsgRankPageArguments<Row>& a) {
    direction = a.direction;
    pageIndex = a.pageIndex;
    source = a.source;
    sortType = a.sortType;
    sortField = a.sortField;
    noMore = false;
  }
  // Reload: from page 1, the running request cancelled. Otherwise the next
  // page, unless one is running or none is left.
  void fetchData(bool reload = false);
  // The table's sort: an absent field or type is the server's order.
  void onSort(std::optional<QString> field, std::optional<int> type) {
    sortField = field && type ? *field : QString();
    sortType = type.value_or(1);
    fetchData(true);
  }
  void cancel() {
    ++*_generation;
    _running = false;
  }
  [[nodiscard]] bool isLoading() const { return _running; }

  std::vector<Row> source;
  int pageIndex = 0;
  bool noMore = false;
  Direction direction = Direction::NB;
  QString sortField;
  int sortType = 0;

private:
  QCoro::Task<void> run(bool reload, std::weak_ptr<quint64> generation, quint64 mine);

  Fetch _fetch;
  std::function<void()> _changed;
  bool _running = false;
  std::shared_ptr<quint64> _generation = std::make_shared<quint64>(0);
};

// One page: the scaffold and the full table.
class HsgRankPage : public QWidget {
  Q_OBJECT

public:
  [[nodiscard]] module::market::hsg::RankTable* table() const { return _table; }
  [[nodiscard]] QString title() const { return _title; }

protected:
  HsgRankPage(QString title, QWidget* parent);
  void setTable(module::market::hsg::RankTable* table);

private:
  QString _title;
  ui::GeneralScaffold* _scaffold = nullptr;
  module::market::hsg::RankTable* _table = nullptr;
};

class NetTurnoverInRankPage final : public HsgRankPage {
public:
  using Row = module::market::hsg::NetTurnoverInRankBean;
  NetTurnoverInRankPage(HsgRankPageArguments<Row> arguments, QWidget* parent = nullptr);
  ~NetTurnoverInRankPage() override;
  [[nodiscard]] RankState<Row, module::market::hsg::NetTurnoverInRankList>& state() { return _state; }

private:
  void sync();
  RankState<Row, module::market::hsg::NetTurnoverInRankList> _state;
  module::market::hsg::NetTurnoverInRankTable* _rows;
};

class ChangeRateRankPage final : public HsgRankPage {
public:
  using Row = module::market::hsg::ChangeRateRankBean;
  ChangeRateRankPage(HsgRankPageArguments<Row> arguments, QWidget* parent = nullptr);
  ~ChangeRateRankPage() override;
  [[nodiscard]] RankState<Row, module::market::hsg::ChangeRateRankList>& state() { return _state; }

private:
  void sync();
  RankState<Row, module::market::hsg::ChangeRateRankList> _state;
  module::market::hsg::ChangeRateRankTable* _rows;
};

class ShareholdingsRankPage final : public HsgRankPage {
public:
  using Row = module::market::hsg::ShareholdingsRankBean;
  ShareholdingsRankPage(HsgRankPageArguments<Row> arguments, QWidget* parent = nullptr);
  ~ShareholdingsRankPage() override;
  [[nodiscard]] RankState<Row, module::market::hsg::ShareholdingsRankList>& state() { return _state; }

private:
  void sync();
  RankState<Row, module::market::hsg::ShareholdingsRankList> _state;
  module::market::hsg::ShareholdingsRankTable* _rows;
};

class TradedRankPage final : public HsgRankPage {
public:
  using Row = module::market::hsg::TradedRankBean;
  TradedRankPage(HsgRankPageArguments<Row> arguments, QWidget* parent = nullptr);
};

// The routes' page builders ("/main2/net_turnover_in_rank" and its siblings).
QWidget* netTurnoverInRankPage(QWidget* parent, const navigator::RouteArguments& arguments);
QWidget* changeRateRankPage(QWidget* parent, const navigator::RouteArguments& arguments);
QWidget* tradedRankPage(QWidget* parent, const navigator::RouteArguments& arguments);
QWidget* shareholdingsRankPage(QWidget* parent, const navigator::RouteArguments& arguments);

}  // namespace qorvi::module::main2::market
