// The warrant and CBBC statistics page ("/main2/derivative"): one scrolling
// page with pull-down refresh and pull-up loading of three sections — the
// derivatives' share of the market's turnover (a gauge and the two amounts),
// the split over call and put warrants and bull and bear contracts (good
// against bad positions), and the ranking of the underlyings with the most
// active warrants or CBBCs, whose header stays pinned at the top while the
// rows scroll under it.
#pragma once

#include "app/module/_main/pages/market/derivative_view_model.h"
#include "app/widgets/table/table_elements.h"
#include "clock/clock.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QScrollArea;

namespace qorvi::ui {
class CustomTabBar;
class RadioPanelWidget;
class SmartRefresher;
class StatusPlaceholder;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::main2::market {

class DerivativeStatistics;
class DerivativeDistribution;
class WarrantRankList;

class DerivativePage final : public QWidget {
  Q_OBJECT

public:
  explicit DerivativePage(QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~DerivativePage() override;

  [[nodiscard]] DerivativeViewModel& model() const { return *_model; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] DerivativeStatistics* statistics() const { return _statistics; }
  [[nodiscard]] DerivativeDistribution* distribution() const { return _distribution; }
  [[nodiscard]] WarrantRankList* rankList() const { return _rankList; }
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabBar; }

  // A click on the ranking's tab (0 warrants, 1 CBBCs).
  void selectTab(int index);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void placePinnedHeader();

  clock::Clock& _clock;
  DerivativeViewModel* _model;  // a child
  QScrollArea* _scroll = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
  DerivativeStatistics* _statistics = nullptr;
  DerivativeDistribution* _distribution = nullptr;
  ui::TabController* _tabs = nullptr;
  ui::CustomTabBar* _tabBar = nullptr;
  WarrantRankList* _rankList = nullptr;
  ui::StatusPlaceholder* _empty = nullptr;
};

// The derivatives' share of the market's turnover.
class DerivativeStatistics final : public QWidget {
  Q_OBJECT

public:
  explicit DerivativeStatistics(const DerivativeViewModel& model, QWidget* parent = nullptr);
  void update();
  [[nodiscard]] ui::RadioPanelWidget* dial() const { return _dial; }
  // "更新：yyyy-MM-dd HH:mm"; empty without a time.
  [[nodiscard]] QString updateText() const;
  [[nodiscard]] QString warrantAmountText() const;
  [[nodiscard]] QString marketAmountText() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  const DerivativeViewModel& _model;
  ui::RadioPanelWidget* _dial;
};

// The split over the four kinds, good against bad positions.
class DerivativeDistribution final : public QWidget {
  Q_OBJECT

public:
  explicit DerivativeDistribution(const DerivativeViewModel& model, QWidget* parent = nullptr);
  [[nodiscard]] QString goodText() const;
  [[nodiscard]] QString badText() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  const DerivativeViewModel& _model;
};

// The header and the painted rows of the selected ranking.
class WarrantRankList final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeaderHeight = 34;
  static constexpr int kRowHeight = 56;

  explicit WarrantRankList(DerivativeViewModel& model, QWidget* parent = nullptr);
  void update();
  [[nodiscard]] int rowCount() const;
  // The widths of the long and short bars of a row in a bar box of `width`.
  [[nodiscard]] static std::pair<qreal, qreal> barWidths(const quote::WarrantRankBean& row, qreal width);
  // The arrow of a sortable header column (1 underlying, 2 derivatives).
  [[nodiscard]] table::ColumnSortType headerSort(int column) const;
  // What a click on a header column or on a row does.
  void tapHeader(int column);
  void tapRow(int row);
  // Paints the header into `rect` (also the pinned copy's paint).
  void paintHeader(QPainter& p, const QRectF& rect) const;
  [[nodiscard]] int headerColumnAt(qreal x) const;
  // Where the header is drawn: its own place, or lower while the list's
  // top is scrolled out of view (so it stays pinned at the view's top). A
  // scroll step repaints only the header's old and new strips; the rest of
  // the rows move as pixels.
  void setHeaderTop(int y);
  [[nodiscard]] int headerTop() const { return _headerTop; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  // A row as painted: its name cell (shaped once) and its figures' texts.
  struct PaintedRow {
    std::shared_ptr<table::RowHeader> name;
    QString owner;
    std::shared_ptr<table::ValueTableCell> derivatives;
  };
  DerivativeViewModel& _model;
  std::vector<PaintedRow> _painted;
  int _headerTop = 0;
};

}  // namespace qorvi::module::main2::market
