// The fund position table's page: a bar with the refresh button, the fund
// type tabs in a scrolling strip and, in a sub-window, the fund filter; a
// divider; the table; and for a signed-in account the risk-questionnaire tip.
#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace qorvi::ui {
class TradeRadioGroup;
}

namespace qorvi::module {
class StockSelect;
}

namespace qorvi::module::tables {

class CRPQTipWidget;
class FundTradePositionViewModel;
class RankList;
class TradeRefreshButton;

class FundTradePositionCard final : public QWidget {
  Q_OBJECT

public:
  // The fund filter's title leaves this much of the card to the rest.
  static constexpr int kStockSelectReserve = 454;

  explicit FundTradePositionCard(FundTradePositionViewModel* viewModel, QWidget* parent = nullptr);
  ~FundTradePositionCard() override;

  [[nodiscard]] FundTradePositionViewModel* viewModel() const { return _viewModel; }
  [[nodiscard]] RankList* table() const { return _table; }
  [[nodiscard]] TradeRefreshButton* refreshButton() const { return _refresh; }
  [[nodiscard]] ui::TradeRadioGroup* tabs() const { return _tabs; }
  // Null in the main window.
  [[nodiscard]] StockSelect* stockSelect() const { return _stocks; }
  // Null while no trading account is signed in.
  [[nodiscard]] CRPQTipWidget* tip() const { return _tip; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuildTabs();
  void rebuildTip();
  void layoutParts();

  QPointer<FundTradePositionViewModel> _viewModel;
  TradeRefreshButton* _refresh = nullptr;
  QScrollArea* _strip = nullptr;
  ui::TradeRadioGroup* _tabs = nullptr;
  StockSelect* _stocks = nullptr;
  RankList* _table = nullptr;
  CRPQTipWidget* _tip = nullptr;
};

}  // namespace qorvi::module::tables
