// The deals summary tab: the bar (refresh, the side choice, the stock
// filter), the table, and the footer note that the amounts leave out fees.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class QScrollArea;

namespace qorvi::ui {
class TradeRadioGroup;
}

namespace qorvi::module {
class StockSelect;
}

namespace qorvi::module::tables {

class RankList;
class TradeOrderSummaryViewModel;
class TradeRefreshButton;

class TradeOrderSummaryPage final : public QWidget {
  Q_OBJECT

public:
  explicit TradeOrderSummaryPage(TradeOrderSummaryViewModel* viewModel, QWidget* parent = nullptr);

  [[nodiscard]] RankList* table() const { return _table; }
  [[nodiscard]] TradeRefreshButton* refreshButton() const { return _refresh; }
  [[nodiscard]] ui::TradeRadioGroup* directions() const { return _directions; }
  [[nodiscard]] StockSelect* stockSelect() const { return _stocks; }
  [[nodiscard]] static int footerHeight() { return 32; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void layoutParts();

  QPointer<TradeOrderSummaryViewModel> _viewModel;
  TradeRefreshButton* _refresh = nullptr;
  QScrollArea* _strip = nullptr;
  ui::TradeRadioGroup* _directions = nullptr;
  StockSelect* _stocks = nullptr;
  RankList* _table = nullptr;
};

// What the stock order area places in its tab: makes the view model, builds
// its columns after the first frame, disposes it when it goes.
class TradeOrderSummary final : public QWidget {
  Q_OBJECT

public:
  explicit TradeOrderSummary(QWidget* parent = nullptr);
  ~TradeOrderSummary() override;

  [[nodiscard]] TradeOrderSummaryViewModel* viewModel() const { return _viewModel.get(); }
  [[nodiscard]] TradeOrderSummaryPage* page() const { return _page; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  std::unique_ptr<TradeOrderSummaryViewModel> _viewModel;
  TradeOrderSummaryPage* _page;
};

}  // namespace qorvi::module::tables
