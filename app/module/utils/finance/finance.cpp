#include "app/module/utils/finance/finance.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/finance/baobiao.h"
#include "app/module/utils/finance/gouchen.h"
#include "app/module/utils/finance/zhibiao.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/refresh/refresh_container.h"
#include "async/spawn.h"

#include <QVBoxLayout>

namespace qorvi::module::finance {

Finance::Finance(QString symbol, QWidget* parent)
    : BaseState(parent), _symbol(std::move(symbol)), _market(core::SymbolUtils::market(_symbol)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  build();
}

Finance::~Finance() {
  // The panels read the model: they go first.
  delete _capture;
  _capture = nullptr;
}

void Finance::build() {
  delete _capture;
  _model = std::make_unique<FinanceModel>(setStateFn());
  _column = new QWidget();
  auto* column = new QVBoxLayout(_column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  _zhibiao = new Zhibiao(_model.get(), _symbol, _column);
  _gouchen = new Gouchen(_model.get(), _market, _symbol, _column);
  _baobiao = new Baobiao(_model.get(), _market, _symbol, _column);
  column->addWidget(_zhibiao);
  column->addWidget(_gouchen);
  column->addWidget(_baobiao);
  column->addStretch(1);
  _refresh = new ui::RefreshContainer(_column, [this]() -> QCoro::Task<void> { (void)co_await loadData(); });
  ui::CaptureController* controller = ui::CaptureController::of(this);
  _capture = new ui::CaptureDetector(
      _refresh, {.enabled = controller != nullptr, .controller = controller, .index = kFinanceCaptureIndex}, this);
  layout()->addWidget(_capture);
  async::spawn(loadData());
}

void Finance::showEvent(QShowEvent* event) {
  BaseState::showEvent(event);
  // The host's controller is known once the tab sits in its page.
  ui::CaptureController* controller = ui::CaptureController::of(this);
  if (_capture) {
    _capture->updateOptions({.enabled = controller != nullptr, .controller = controller, .index = kFinanceCaptureIndex});
  }
}

QCoro::Task<bool> Finance::loadData() {
  FinanceModel* model = _model.get();
  const QString symbol = _symbol;
  auto keyIndicator = model->fetchKeyIndicator(symbol);
  auto income = model->fetchIncome(symbol);
  auto balance = model->fetchBalance(symbol);
  auto cash = model->fetchCash(symbol);
  auto segment = model->fetchSegment(symbol);
  bool ok = (co_await std::move(keyIndicator)).isSuccess();
  ok = (co_await std::move(income)).isSuccess() && ok;
  ok = (co_await std::move(balance)).isSuccess() && ok;
  ok = (co_await std::move(cash)).isSuccess() && ok;
  ok = (co_await std::move(segment)).isSuccess() && ok;
  co_return ok;
}

void Finance::setSymbol(const QString& symbol) {
  if (symbol == _symbol) return;
  const core::MarketType market = core::SymbolUtils::market(symbol);
  _symbol = symbol;
  if (market != _market || !_model) {
    _market = market;
    build();
    return;
  }
  _model->reset();
  _zhibiao->setSymbol(_symbol);
  _gouchen->setSymbol(_symbol);
  _baobiao->setSymbol(_symbol);
  async::spawn(loadData());
}

void Finance::rebuild() {
  ++_rebuilds;
  _zhibiao->refresh();
  _gouchen->refresh();
  _baobiao->refresh();
}

}  // namespace qorvi::module::finance
