// The page of one stock order table: the bar (refresh, export, side and
// status choices in a scrolling strip, the stock filter at the right), for
// the history the date strip (presets, the two date fields and "至"), and
// the table with its action buttons. While enabled it answers the hot keys
// "tradeChange" and "tradeCancel" for the selected row, unless something is
// open over the window.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace qorvi::hot_keys {
class HotKeyWidget;
}

namespace qorvi::ui {
class ExportButton;
class TradeRadioGroup;
}  // namespace qorvi::ui

namespace qorvi::module {
class CalendarDate;
class StockSelect;
}

namespace qorvi::module::tables {

class OrderDateRow;
class RankList;
class TradeOrderViewModel;
class TradeRefreshButton;

class TradeOrderCard final : public QWidget {
  Q_OBJECT

public:
  TradeOrderCard(TradeOrderViewModel* viewModel, bool hotKeyEnabled, QWidget* parent = nullptr);
  ~TradeOrderCard() override;

  [[nodiscard]] TradeOrderViewModel* viewModel() const { return _viewModel; }
  [[nodiscard]] RankList* table() const { return _table; }
  [[nodiscard]] TradeRefreshButton* refreshButton() const { return _refresh; }
  [[nodiscard]] ui::ExportButton* exportButton() const { return _export; }
  [[nodiscard]] ui::TradeRadioGroup* sides() const { return _sides; }
  [[nodiscard]] ui::TradeRadioGroup* statuses() const { return _statuses; }
  [[nodiscard]] ui::TradeRadioGroup* datePresets() const;
  [[nodiscard]] CalendarDate* startField() const;
  [[nodiscard]] CalendarDate* endField() const;
  [[nodiscard]] StockSelect* stockSelect() const { return _stocks; }

  [[nodiscard]] bool hotKeyEnabled() const { return _hotKeyEnabled; }
  void setHotKeyEnabled(bool enabled);
  // What a hot key does: true when it reached the selected row.
  bool onHotKey(const QString& id);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuildFilters();
  void layoutParts();
  [[nodiscard]] bool isHistory() const;

  QPointer<TradeOrderViewModel> _viewModel;
  bool _hotKeyEnabled = false;
  hot_keys::HotKeyWidget* _hotKeys = nullptr;
  TradeRefreshButton* _refresh = nullptr;
  ui::ExportButton* _export = nullptr;
  QScrollArea* _strip = nullptr;
  QWidget* _filters = nullptr;
  ui::TradeRadioGroup* _sides = nullptr;
  ui::TradeRadioGroup* _statuses = nullptr;
  StockSelect* _stocks = nullptr;
  QScrollArea* _dateStrip = nullptr;
  OrderDateRow* _dateRow = nullptr;
  RankList* _table = nullptr;
};

}  // namespace qorvi::module::tables
