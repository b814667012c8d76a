#include "app/module/utils/finance/baobiao.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/utils/finance/baobiao_charts.h"
#include "app/module/utils/finance/baobiao_form.h"
#include "app/module/utils/finance/switch_button.h"
#include "app/module/utils/handicap/handicap_module_desc.h"
#include "app/providers/l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qorvi::module::finance {

Baobiao::Baobiao(FinanceModel* model, core::MarketType market, QString symbol, QWidget* parent)
    : QWidget(parent), _model(model), _symbol(std::move(symbol)) {
  const l10n::L10n t{};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const QString unit = market == core::MarketType::us ? t.marketTab_unit_dollar() : t.marketTab_unit_rmb();
  _header = new handicap::HandicapModuleDesc(t.marketTab_base_statement() + QStringLiteral("（") + unit +
                                                 QStringLiteral("）"),
                                             std::nullopt, this);
  column->addWidget(_header);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(12, 0, 12, 0);
  _toggle = new SwitchButton({t.marketTab_chart(), t.marketTab_statement()}, _selected,
                             [this](int index) { select(index); }, this);
  row->addWidget(_toggle);
  row->addStretch(1);
  column->addLayout(row);
  showView();
}

BaobiaoCharts* Baobiao::charts() const { return _charts; }

BaobiaoForm* Baobiao::form() const { return _form; }

void Baobiao::select(int index) {
  _selected = {false, false};
  _selected[static_cast<std::size_t>(index == 1)] = true;
  _toggle->setSelected(_selected);
  showView();
  (void)config::statistic::SelfSelectTabEvent::clickFinanceBaobiao(index).report();
}

void Baobiao::showView() {
  // The view is made again when shown; its choices are in the store.
  delete _charts;
  delete _form;
  if (!_model) return;
  QWidget* view = nullptr;
  if (_selected[0]) {
    view = _charts = new BaobiaoCharts(_model, _symbol, this);
  } else {
    view = _form = new BaobiaoForm(_model, _symbol, this);
  }
  layout()->addWidget(view);
  view->show();
}

void Baobiao::setSymbol(const QString& symbol) {
  _symbol = symbol;
  if (_selected != std::array<bool, 2>{true, false}) {
    _selected = {true, false};
    _toggle->setSelected(_selected);
    showView();
    return;
  }
  if (_charts) _charts->setSymbol(symbol);
  if (_form) _form->setSymbol(symbol);
}

void Baobiao::refresh() {
  if (_charts) _charts->refresh();
  if (_form) _form->refresh();
}

}  // namespace qorvi::module::finance
