#include "app/module/main/pages/quote/components/list_quote_steps.h"

#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "async/spawn.h"
#include "state/change_notifier.h"

#include <QPointer>

namespace qorvi::module::main {

quote::QuoteModelPtr cachedOrPlaceholder(const QString& symbol) {
  return quote::CacheManager::shared().getQuoteModel(symbol);
}

namespace {

QCoro::Task<void> refreshAndNotify(QStringList symbols, QPointer<state::ChangeNotifier> owner) {
  try {
    QCoro::Task<quote::QuoteModels> fetching = quote::QuoteFetchHandler::getStockQuoteRts(std::move(symbols));
    (void)co_await std::move(fetching);
  } catch (...) {
    // The rows keep the cached snapshots; the owner still hears the end.
  }
  if (owner && !owner->isDisposed()) owner->notifyListeners();
}

}  // namespace

void refreshQuotesInBackground(QStringList symbols, state::ChangeNotifier* owner) {
  if (symbols.isEmpty()) return;
  async::spawn(refreshAndNotify(std::move(symbols), QPointer<state::ChangeNotifier>(owner)));
}

}  // namespace qorvi::module::main
