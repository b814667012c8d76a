// The page of the fund order table: the filter row (refresh, side and status
// choices in a scrolling strip, in a sub-window the fund filter), the date
// row (presets, the two date fields and "至"), the table with its chips, and
// for a signed-in account the risk-questionnaire tip. While enabled it
// answers "tradeChange" (the fund's quote) and "tradeCancel" for the selected
// row, unless something is open over the window.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace qorvi::hot_keys {
class HotKeyWidget;
}

namespace qorvi::ui {
class TradeRadioGroup;
}

namespace qorvi::module {
class CalendarDate;
class StockSelect;
}  // namespace qorvi::module

namespace qorvi::module::tables {

class CRPQTipWidget;
class FundTradeOrderViewModel;
class OrderDateRow;
class RankList;
class TradeRefreshButton;

class FundTradeOrderCard final : public QWidget {
  Q_OBJECT

public:
  // The fund filter's title leaves this much of the card to the rest.
  static constexpr int kStockSelectReserve = 620;

  FundTradeOrderCard(FundTradeOrderViewModel* viewModel, bool hotKeyEnabled = true, QWidget* parent = nullptr);
  ~FundTradeOrderCard() override;

  [[nodiscard]] FundTradeOrderViewModel* viewModel() const { return _viewModel; }
  [[nodiscard]] RankList* table() const { return _table; }
  [[nodiscard]] TradeRefreshButton* refreshButton() const { return _refresh; }
  [[nodiscard]] ui::TradeRadioGroup* sides() const { return _sides; }
  [[nodiscard]] ui::TradeRadioGroup* statuses() const { return _statuses; }
  [[nodiscard]] ui::TradeRadioGroup* datePresets() const;
  [[nodiscard]] CalendarDate* startField() const;
  [[nodiscard]] CalendarDate* endField() const;
  // Null in the main window.
  [[nodiscard]] StockSelect* stockSelect() const { return _stocks; }
  // Null while no trading account is signed in.
  [[nodiscard]] CRPQTipWidget* tip() const { return _tip; }

  [[nodiscard]] bool hotKeyEnabled() const { return _hotKeyEnabled; }
  void setHotKeyEnabled(bool enabled);
  // What a hot key does: true when it reached the selected row.
  bool onHotKey(const QString& id);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuildFilters();
  void rebuildTip();
  void layoutParts();

  QPointer<FundTradeOrderViewModel> _viewModel;
  bool _hotKeyEnabled = true;
  hot_keys::HotKeyWidget* _hotKeys = nullptr;
  TradeRefreshButton* _refresh = nullptr;
  QScrollArea* _strip = nullptr;
  QWidget* _filters = nullptr;
  ui::TradeRadioGroup* _sides = nullptr;
  ui::TradeRadioGroup* _statuses = nullptr;
  StockSelect* _stocks = nullptr;
  QScrollArea* _dateStrip = nullptr;
  OrderDateRow* _dateRow = nullptr;
  RankList* _table = nullptr;
  CRPQTipWidget* _tip = nullptr;
};

}  // namespace qorvi::module::tables
