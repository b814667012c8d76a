// The stock position table's page: a bar with the refresh and export buttons,
// the market tabs in a horizontally scrolling strip and the stock filter,
// a divider, and the table filling the rest.
#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace qorvi::ui {
class ExportButton;
class TradeRadioGroup;
}  // namespace qorvi::ui

namespace qorvi::module {
class StockSelect;
}

namespace qorvi::module::tables {

class RankList;
class TradePositionViewModel;
class TradeRefreshButton;

class TradePositionCard final : public QWidget {
  Q_OBJECT

public:
  // `liveQuotes` false: the rows on screen ask for no quotes (a table that
  // shows the broker's figures only).
  explicit TradePositionCard(TradePositionViewModel* viewModel, bool liveQuotes = true, QWidget* parent = nullptr);
  ~TradePositionCard() override;

  [[nodiscard]] TradePositionViewModel* viewModel() const { return _viewModel; }
  [[nodiscard]] RankList* table() const { return _table; }
  [[nodiscard]] TradeRefreshButton* refreshButton() const { return _refresh; }
  [[nodiscard]] ui::ExportButton* exportButton() const { return _export; }
  [[nodiscard]] ui::TradeRadioGroup* tabs() const { return _tabs; }
  [[nodiscard]] StockSelect* stockSelect() const { return _stocks; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // The tabs follow the view model's tab and the language.
  void rebuildTabs();
  void rebuildStocks();
  void layoutBar();

  QPointer<TradePositionViewModel> _viewModel;
  TradeRefreshButton* _refresh = nullptr;
  ui::ExportButton* _export = nullptr;
  QScrollArea* _strip = nullptr;
  ui::TradeRadioGroup* _tabs = nullptr;
  StockSelect* _stocks = nullptr;
  RankList* _table = nullptr;
};

}  // namespace qorvi::module::tables
