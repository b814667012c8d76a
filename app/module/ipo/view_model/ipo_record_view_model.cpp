#include "app/module/ipo/view_model/ipo_record_view_model.h"

#include "app/core/events/events.h"
#include "app/module/ipo/fetch/ipo_record_fetch.h"
#include "app/providers/account_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

#include <QPointer>
#include <exception>

namespace qorvi::module::ipo {

namespace {

// The account a load may apply to: the current one, with a number and a session.
std::optional<providers::Account> currentTradeAccount() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  if (!account || account->accountNo.isEmpty() || !account->tradeSession) return std::nullopt;
  return *account;
}

bool stillCurrent(const QString& accountNo) {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  return account && account->accountNo == accountNo;
}

}  // namespace

IpoRecordSource IpoRecordSource::broker() {
  IpoRecordSource s;
  s.records = [](QString accountNo, std::optional<QString> session) {
    return getIPOApplicationDetail(std::move(accountNo), std::move(session));
  };
  s.basicQuotes = [](QStringList symbols) { return quote::QuoteFetchHandler::getStockBasicQuote(std::move(symbols)); };
  return s;
}

IpoRecordViewModel::IpoRecordViewModel(IpoRecordSource source) : _source(std::move(source)) {}

IpoRecordViewModel::~IpoRecordViewModel() { dispose(); }

void IpoRecordViewModel::initState() {
  _accountListener = providers::AccountManager::shared().listen(this, [this] { loadData(); });
  _statusSubscription = events::eventBus().on<events::IpoStatusChangeEvent>(
      [self = QPointer<IpoRecordViewModel>(this)](const events::IpoStatusChangeEvent&) {
        if (self) self->loadData();
      });
  loadData();
}

void IpoRecordViewModel::loadData() {
  if (isDisposed()) return;
  async::spawn(requestRecord());
}

void IpoRecordViewModel::loadFailed(const QString& accountNo) {
  if (loadStatus() == LoadStatus::loading) {
    store().loadStatus = LoadStatus::failed;
    return;
  }
  // A list of another account never stays under this account's band.
  if (!_loadedAccountNo.isEmpty() && _loadedAccountNo != accountNo) {
    _loadedAccountNo.clear();
    store().records.onlyUpdateValue({});
    store().loadStatus = LoadStatus::failed;
  }
}

QCoro::Task<bool> IpoRecordViewModel::requestRecord() {
  const async::Generation::Ticket ticket = _generation.next();
  const QPointer<IpoRecordViewModel> self(this);
  const std::optional<providers::Account> account = currentTradeAccount();
  if (!account) {
    const providers::AccountPtr& current = providers::AccountManager::shared().account();
    loadFailed(current ? current->accountNo : QString());
    co_return false;
  }
  const QString accountNo = account->accountNo;
  std::vector<IpoRecordItem> items;
  try {
    QCoro::Task<core::Result<std::vector<IpoRecordItem>, core::CError>> asked =
        _source.records(accountNo, account->tradeSession);
    const core::Result<std::vector<IpoRecordItem>, core::CError> answer = co_await std::move(asked);
    if (!self || !ticket.isCurrent() || !stillCurrent(accountNo)) co_return false;
    if (answer.isFailure()) {
      loadFailed(accountNo);
      co_return false;
    }
    items = answer.success();
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("ipo records: the load failed: ") + QString::fromUtf8(e.what()));
    if (self && ticket.isCurrent() && stillCurrent(accountNo)) loadFailed(accountNo);
    co_return false;
  }

  QStringList symbols;
  symbols.reserve(static_cast<qsizetype>(items.size()));
  for (IpoRecordItem& item : items) {
    item.stockCode += QStringLiteral(".hk");
    symbols.append(item.stockCode);
  }
  _loadedAccountNo = accountNo;
  store().loadStatus.onlyUpdateValue(items.empty() ? LoadStatus::noData : LoadStatus::success);
  store().records = items;
  if (items.empty()) co_return true;

  quote::QuoteModels quotes;
  try {
    QCoro::Task<quote::QuoteModels> asked = _source.basicQuotes(symbols);
    quotes = co_await std::move(asked);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("ipo records: no names: ") + QString::fromUtf8(e.what()));
    co_return false;
  }
  if (!self || !ticket.isCurrent() || !stillCurrent(accountNo)) co_return false;
  std::vector<IpoRecordItem> named;
  named.reserve(items.size());
  for (const IpoRecordItem& item : items) {
    IpoRecordItem copy = item.copy();
    copy.stockName = std::nullopt;
    for (const quote::QuoteModelPtr& q : quotes) {
      if (q && q->symbol == item.stockCode) {
        copy.stockName = q->name;
        break;
      }
    }
    named.push_back(std::move(copy));
  }
  store().records = std::move(named);
  co_return true;
}

void IpoRecordViewModel::dispose() {
  _generation.invalidate();
  if (_accountListener) QObject::disconnect(_accountListener);
  _accountListener = {};
  _statusSubscription.reset();
  ViewModelNotifier::dispose();
}

}  // namespace qorvi::module::ipo
