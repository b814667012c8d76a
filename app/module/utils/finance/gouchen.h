// The revenue composition panel of the finance tab: business or region, one
// report, as a pie and a table of the same slices. Pressing a sector or a row
// highlights both while the press lasts (the row grows to 1.05 in 200 ms).
//
// Sectors and rows take their colours from the palette of the current theme by
// that index. A slice with a negative amount is not drawn by the pie, but every
// sector keeps the index of its slice in the store's list: the pie is given the
// slices with the negative ones emptied (no angle, never hit), so colours,
// presses and rows all share one index. A row whose slice is not drawn
// highlights alone.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/utils/finance/charts/pie_chart.h"
#include "app/module/utils/finance/finance_model.h"
#include "state/watch.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::module::finance {

class DropdownSelectBase;
class LoadStatusView;
class SwitchButton;

// The palette by position, light or dark.
[[nodiscard]] std::vector<QColor> gouchenPalette(bool dark);
// The slices the pie draws: negative ones emptied, the others' shares
// recomputed from their amounts; a list without negatives as given.
[[nodiscard]] std::vector<pie::DataItem> gouchenPieSlices(const std::vector<pie::DataItem>& slices);
// "2023年报", "2022年中报" for a stored report label.
[[nodiscard]] QString gouchenReportText(const QString& label);

// The table under the pie: one painted row per slice.
class _SalesTable final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kTitleHeight = 27;  // 10 free above
  static constexpr int kRowHeight = 23;    // 6 free above
  static constexpr int kValueWidth = 100;
  static constexpr int kRatioWidth = 80;

  _SalesTable(std::function<void(int)> onPressed, std::function<void(int)> onReleased, QWidget* parent = nullptr);

  void setData(std::vector<pie::DataItem> data, std::vector<QColor> palette);
  void setHighlight(int index, double scale);
  [[nodiscard]] int selectedIndex() const { return _selected; }
  [[nodiscard]] double scaleOf(int row) const { return row == _selected ? _scale : 1.0; }
  [[nodiscard]] QRect rowRect(int row) const;
  [[nodiscard]] const std::vector<pie::DataItem>& data() const { return _data; }
  // The colours of the rows' dots by row.
  [[nodiscard]] const std::vector<QColor>& dotColours() const { return _palette; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::vector<pie::DataItem> _data;
  std::vector<QColor> _palette;
  std::function<void(int)> _onPressed;
  std::function<void(int)> _onReleased;
  int _selected = -1;
  double _scale = 1.0;
  int _pressed = -1;
};

class Gouchen final : public QWidget {
  Q_OBJECT

public:
  Gouchen(FinanceModel* model, core::MarketType market, QString symbol, QWidget* parent = nullptr);
  ~Gouchen() override;

  void refresh();
  // The security its retries fetch (the tab re-targets its panels in place).
  void setSymbol(const QString& symbol) { _symbol = symbol; }
  // The pie's press callbacks.
  void doPressed(int index);
  void doPressedReleased(int index);

  [[nodiscard]] int selectedIndex() const { return _selectedIndex; }
  // The highlighted row's scale, 1.0 to 1.05.
  [[nodiscard]] double scale() const;
  [[nodiscard]] LoadStatus shownStatus() const { return _shown; }
  [[nodiscard]] pie::PieChart* pie() const { return _pie; }
  [[nodiscard]] _SalesTable* table() const { return _table; }
  [[nodiscard]] SwitchButton* typeSwitch() const { return _switch; }
  [[nodiscard]] DropdownSelectBase* reportSelect() const { return _report; }
  // The load-state frame around the pie and the table.
  [[nodiscard]] LoadStatusView* area() const { return _area; }
  [[nodiscard]] animation::AnimationController& rowController();

private:
  void rowPressed(int index);
  void rowReleased(int index);
  void rebuildReportSelect();

  QPointer<FinanceModel> _model;
  QString _symbol;
  SwitchButton* _switch = nullptr;
  QWidget* _reportSlot = nullptr;
  DropdownSelectBase* _report = nullptr;
  std::optional<std::pair<QStringList, QString>> _reportShown;
  LoadStatusView* _area = nullptr;
  pie::PieChart* _pie = nullptr;
  _SalesTable* _table = nullptr;
  std::unique_ptr<animation::AnimationController> _controller;
  int _selectedIndex = -1;
  LoadStatus _shown = LoadStatus::loading;
  // The slices and palette the pie and the table show now.
  std::vector<pie::DataItem> _shownSlices;
  std::vector<QColor> _shownPalette;
  state::WatchHandle _themeWatch;
};

}  // namespace qorvi::module::finance
