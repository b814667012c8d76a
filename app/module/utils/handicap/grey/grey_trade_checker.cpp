#include "app/module/utils/handicap/grey/grey_trade_checker.h"

#include "app/core/utils/symbol_utils.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "async/spawn.h"
#include "app_core/log/qorv_log.h"

#include <QVBoxLayout>
#include <exception>

namespace qorvi::module::handicap::grey {

GreyTradeChecker::GreyTradeChecker(QString symbol, Builder builder, QWidget* parent, Ask ask)
    : QWidget(parent), _symbol(std::move(symbol)), _builder(std::move(builder)), _ask(std::move(ask)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (!_ask) {
    _ask = [](QString symbol) { return quote::GreyMarketQuoteProvider::shared().isGreyTradeMode(std::move(symbol)); };
  }
  rebuild(false);
  check();
}

void GreyTradeChecker::setSymbol(QString symbol) {
  if (symbol == _symbol) return;
  _symbol = std::move(symbol);
  if (_mode) rebuild(false);
  check();
}

void GreyTradeChecker::check() {
  const std::uint64_t generation = ++_generation;
  if (core::SymbolUtils::market(_symbol) != core::MarketType::hk) return;
  QPointer<GreyTradeChecker> self(this);
  async::spawn([self, generation, ask = _ask, symbol = _symbol]() -> QCoro::Task<> {
    bool answer = false;
    try {
      QCoro::Task<bool> asking = ask(symbol);
      answer = co_await std::move(asking);
    } catch (const std::exception& e) {
      app_core::QORVLog::debug(QStringLiteral("grey trade mode not known: ") + QString::fromUtf8(e.what()));
      answer = false;
    }
    if (!self || self->_generation != generation) co_return;
    if (answer != self->_mode) self->rebuild(answer);
  });
}

void GreyTradeChecker::rebuild(bool mode) {
  _mode = mode;
  delete _child;
  _child = _builder ? _builder(this, mode) : nullptr;
  if (_child) {
    layout()->addWidget(_child);
    _child->show();
  }
}

}  // namespace qorvi::module::handicap::grey
