#include "app/module/quotes/pages/self_select/stock_handicap_view_model.h"

#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module::quotes {

StockHandicapViewModel::StockHandicapViewModel(QString symbol, bool startLoading, QObject* parent)
    : view_model::ViewModelNotifier(parent), _symbol(std::move(symbol)) {
  if (startLoading && !_symbol.isEmpty()) {
    QPointer<StockHandicapViewModel> self(this);
    async::spawn([self]() -> QCoro::Task<> {
      if (!self) co_return;
      QCoro::Task<void> loading = self->loadQuote();
      co_await std::move(loading);
    });
  }
}

StockHandicapViewModel::~StockHandicapViewModel() = default;

void StockHandicapViewModel::setSelectIndex(int index) {
  _selectIndex = index;
  notifyListeners();
}

void StockHandicapViewModel::onQuoteChanged() { notifyListeners(); }

void StockHandicapViewModel::setQuoteModel(quote::QuoteModelPtr model) {
  _quoteModel = std::move(model);
  notifyListeners();
}

QCoro::Task<void> StockHandicapViewModel::loadQuote() {
  QPointer<StockHandicapViewModel> self(this);
  quote::QuoteModels models;
  try {
    QCoro::Task<quote::QuoteModels> asking = quote::QuoteFetchHandler::getStockQuoteRts({_symbol});
    models = co_await std::move(asking);
  } catch (const std::exception&) {
    // No quote: the header stays empty; the tabs work as usual.
  }
  if (!self || models.empty() || !models.front()) co_return;
  self->setQuoteModel(models.front());
}

}  // namespace qorvi::module::quotes
