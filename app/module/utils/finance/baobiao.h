// The statement summary panel of the finance tab: its header with the unit,
// a chart / form toggle (the chart first), and the chosen view. The choice
// lives in the panel; the views' own choices live in the finance store, so
// they survive a switch. Switching never fetches.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/utils/finance/finance_model.h"

#include <QPointer>
#include <QWidget>
#include <array>

namespace qorvi::module::handicap {
class HandicapModuleDesc;
}

namespace qorvi::module::finance {

class BaobiaoCharts;
class BaobiaoForm;
class SwitchButton;

class Baobiao final : public QWidget {
  Q_OBJECT

public:
  Baobiao(FinanceModel* model, core::MarketType market, QString symbol, QWidget* parent = nullptr);

  void refresh();
  // Another security of the same market: the views read the new one, and
  // the toggle goes back to the charts as on a new tab.
  void setSymbol(const QString& symbol);
  // The toggle's press: shows that view and reports the switch.
  void select(int index);

  [[nodiscard]] const std::array<bool, 2>& selection() const { return _selected; }
  [[nodiscard]] handicap::HandicapModuleDesc* header() const { return _header; }
  [[nodiscard]] SwitchButton* toggle() const { return _toggle; }
  // The view shown; the other is null.
  [[nodiscard]] BaobiaoCharts* charts() const;
  [[nodiscard]] BaobiaoForm* form() const;

private:
  void showView();

  QPointer<FinanceModel> _model;
  QString _symbol;
  std::array<bool, 2> _selected{true, false};
  handicap::HandicapModuleDesc* _header = nullptr;
  SwitchButton* _toggle = nullptr;
  QPointer<BaobiaoCharts> _charts;
  QPointer<BaobiaoForm> _form;
};

}  // namespace qorvi::module::finance
