// The sections of the US market tab under its index carousel: the ETF tiles
// (six categories), the China-concept stocks (ten rows) and the top rankings
// (eight tabs of ten rows: intraday, pre-market and after-hours movers,
// turnover, turnover rate, five-minute and year-to-date movers).
//
// Each section loads on its own and numbers its loads: an answer applies
// only while it is the section's latest (refreshes overlap: resume, timers,
// tab changes). Rows are the market tab's painted rank rows, live through
// the page's observer collection while the tab shows.
#pragma once

#include "app/module/utils/market/observer_collection.h"
#include "app/quote/data/quote_enums.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/models/quote_model.h"
#include "utils/enum_support.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::ui {
class CustomTabBar;
class TabBarView;
class TabController;
class StatusPlaceholder;
}  // namespace qorvi::ui

namespace qorvi::module::main2::market {

class ListHeader;
class RankListView;

QORVI_ENUM(MarketRankingType, changeRate, fallRate, preChangeRate, postChangeRate, amount, turnoverRate, min5ChangeRate,
           yearChangeRate);

namespace MarketRankingTypeExtension {
// The sort field and trading phase a tab stands for.
[[nodiscard]] std::pair<quote::StockSortField, std::optional<quote::USTradePhaseType>> toSortable(MarketRankingType type);
// The tab's label.
[[nodiscard]] QString description(MarketRankingType type);
// What the tab asks the server for: field sent, order, phase.
struct Request {
  quote::StockSortField sortField;
  quote::StockSortType sortType;
  std::optional<quote::USTradePhaseType> phase;
};
[[nodiscard]] Request requestOf(MarketRankingType type);
}  // namespace MarketRankingTypeExtension

// One row of a US list: the quote as the row's phase shows it.
struct UsRankItem {
  QString symbol;
  QString name;
  std::optional<double> last, change, changeRate, amount, turnoverRate, min5ChangeRate, yearChangeRate;
  friend bool operator==(const UsRankItem&, const UsRankItem&) = default;
};
// The pre-market snapshot for the pre-market phase, the after-hours one for
// after hours, else the regular one.
[[nodiscard]] UsRankItem usRankItem(const quote::QuoteModel& model, std::optional<quote::USTradePhaseType> phase,
                                    QWidget* context);

class USMarketETF final : public QWidget {
  Q_OBJECT

public:
  static const std::array<int, 6> kCategories;
  explicit USMarketETF(QWidget* parent = nullptr);

  QCoro::Task<bool> loadData();
  [[nodiscard]] const quote::QuoteModels& list() const { return _list; }
  [[nodiscard]] static int tileWidth(int availableWidth);
  // The category text of a tile's ETF.
  [[nodiscard]] QString categoryName(const quote::QuoteModel& model) const;
  // Tile i (0–5): opens its category, an empty tile does nothing.
  void tapTile(int index);
  [[nodiscard]] QRectF tileRect(int index) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void apply(quote::QuoteModels list);
  [[nodiscard]] int gridHeight() const;

  quote::QuoteModels _list;
  quint64 _generation = 0;
  ui::StatusPlaceholder* _empty = nullptr;
};

class ChinaConcept final : public QWidget {
  Q_OBJECT

public:
  explicit ChinaConcept(int count = 10, QWidget* parent = nullptr);
  ~ChinaConcept() override;
  QCoro::Task<bool> loadData();
  // The market-wide US stock-rank push the section holds while shown: one
  // registration, through the page's collection when there is one.
  [[nodiscard]] const quote::SocketObserver& rankPush() const { return *_rankPush; }
  [[nodiscard]] bool rankPushAttached() const { return _rankPushRegistration.attached(); }
  [[nodiscard]] const quote::QuoteModels& list() const { return _list; }
  [[nodiscard]] RankListView* rows() const { return _rows; }
  void openMore() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

private:
  void apply();

  int _count;
  std::unique_ptr<quote::SocketObserver> _rankPush;
  module::market::ObserverRegistration _rankPushRegistration;
  quote::QuoteModels _list;
  quint64 _generation = 0;
  ListHeader* _header = nullptr;
  RankListView* _rows = nullptr;
};

class USMarketRanking final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kRows = 10;
  // Ten rows of the market tab's rank rows, their "查看更多" and 40: the
  // fixed height of the rankings' tab view.
  [[nodiscard]] static int esmitateHeight();

  explicit USMarketRanking(MarketRankingType type, QWidget* parent = nullptr);
  [[nodiscard]] MarketRankingType type() const { return _type; }
  QCoro::Task<bool> loadData();
  void loadCache();
  [[nodiscard]] const quote::QuoteModels& list() const { return _list; }
  [[nodiscard]] RankListView* rows() const { return _rows; }
  [[nodiscard]] int emptyRows() const;
  // The route arguments of "查看更多".
  [[nodiscard]] QVariantMap moreArguments() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void apply();

  MarketRankingType _type;
  quote::QuoteModels _list;
  quint64 _generation = 0;
  ListHeader* _header = nullptr;
  RankListView* _rows = nullptr;
  QWidget* _padding = nullptr;
};

class TopRankings final : public QWidget {
  Q_OBJECT

public:
  explicit TopRankings(QWidget* parent = nullptr);
  // The selected tab's list; false when it was never built.
  QCoro::Task<bool> loadData();
  [[nodiscard]] USMarketRanking* ranking(int index) const;
  [[nodiscard]] ui::TabController* tabController() const { return _tabs; }
  [[nodiscard]] ui::TabBarView* tabView() const { return _view; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ui::TabController* _tabs = nullptr;
  ui::CustomTabBar* _bar = nullptr;
  ui::TabBarView* _view = nullptr;
};

}  // namespace qorvi::module::main2::market
