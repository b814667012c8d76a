// The industry and concept list ("/industry-concept-list"): the sectors of
// one market on two tabs (industries, concepts), switched from the title bar,
// each ranked by change rate with its leading stock and live prices for the
// rows in view.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/http/fetcher/ranking_fetch_handler.h"
#include "app/widgets/big_table/big_table2.h"
#include "async/generation.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QStackedWidget;

namespace qorvi::ui {
class VisibleQuoteSubscription;
}

namespace qorvi::module::quotes {

// A row of entries, the selected one in medium weight and the primary text
// colour, the others in the secondary colour; a tap reports its key.
class SwitchBar final : public QWidget {
  Q_OBJECT

public:
  SwitchBar(QStringList labels, int selected, std::function<void(int)> onChanged, QWidget* parent = nullptr);
  void setSelected(int key);
  [[nodiscard]] int selected() const { return _selected; }
  [[nodiscard]] QRect entryRect(int key) const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont entryFont(bool selected) const;

  QStringList _labels;
  int _selected;
  std::function<void(int)> _onChanged;
};

// One tab: the sectors of one plate type.
class IndustryConceptListContent final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kPageSize = 20;

  IndustryConceptListContent(quote::MarketType market, quote::MarketPlateType plateType, QWidget* parent = nullptr);

  [[nodiscard]] big_table::BigTable2* table() const { return _table; }
  [[nodiscard]] ui::VisibleQuoteSubscription* subscription() const { return _subscription; }
  [[nodiscard]] const quote::QuoteModels& rows() const { return _rows; }
  [[nodiscard]] quote::StockSortType sortType() const { return _sortType; }

  // Page 1 again (permissions first). True when it was applied.
  QCoro::Task<bool> refresh();
  // The page after the last one that arrived; false: failed.
  QCoro::Task<std::optional<bool>> loadMore();
  // The header's order: page 1 in that order.
  void setSortType(quote::StockSortType sortType);
  // A tap on a row's cell: the leading stock's column opens it, the rest the sector.
  void tapRow(int row, int column);

  // What a row shows: the sector's name, change rate and leading stock.
  [[nodiscard]] static QString rateText(const quote::QuoteModel& model);
  [[nodiscard]] static QString leaderText(const quote::QuoteModel& model);

  // Asks for the user's quote rights again before each refresh; tests replace it.
  static void setPermissionRefresh(std::function<QCoro::Task<void>()> refresh);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  // (applied, all sectors shown); nullopt: failed or superseded.
  QCoro::Task<std::optional<bool>> loadData(int pageNum);
  void rebuild();
  // The row showing `symbol` (any letter case); -1: none.
  [[nodiscard]] int rowOf(const QString& symbol) const;

  quote::MarketType _market;
  quote::MarketPlateType _plateType;
  quote::StockSortType _sortType = quote::StockSortType::desc;
  int _pageNum = 1;
  quote::QuoteModels _rows;
  QHash<QString, int> _rowOf;  // lower-case symbol -> index in _rows
  QPointer<big_table::BigTable2> _table;
  big_table::TableController _controller;
  ui::VisibleQuoteSubscription* _subscription = nullptr;
  async::Generation _generation;
};

class IndustryConceptList final : public QWidget {
  Q_OBJECT

public:
  struct Arguments {
    quote::MarketType marketType = quote::MarketType::hk;
    std::optional<quote::MarketPlateType> marketPlateType;
    std::function<void(quote::MarketPlateType)> onChanged;
    std::function<void(int)> onIndexChanged;
  };

  explicit IndustryConceptList(Arguments arguments, QWidget* parent = nullptr);

  [[nodiscard]] int currentIndex() const { return _index; }
  // What the tab controller does on a switch tap or a swipe.
  void setIndex(int index);
  [[nodiscard]] SwitchBar* switchBar() const { return _switch; }
  [[nodiscard]] IndustryConceptListContent* tab(int index) const { return _tabs[index]; }

private:
  Arguments _arguments;
  int _index = 0;
  SwitchBar* _switch = nullptr;
  QStackedWidget* _stack = nullptr;
  IndustryConceptListContent* _tabs[2] = {};
};

}  // namespace qorvi::module::quotes
