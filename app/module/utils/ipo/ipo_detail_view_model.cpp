#include "app/module/utils/ipo/ipo_detail_view_model.h"

#include "app/core/events/events.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/current_stock/watchlist_actions.h"
#include "app/providers/account_manager.h"
#include "app/quote/ipo/ipo_fetch.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "async/when_all.h"

#include <QPointer>
#include <exception>

namespace qorvi::module::ipo {

namespace {

using quote::ipo::AvailableItem;

void logFailure(const char* what, const std::exception& e) {
  app_core::QORVLog::warning(QStringLiteral("ipo detail: %1: %2").arg(QString::fromUtf8(what), QString::fromUtf8(e.what())));
}

QCoro::Task<bool> watchlistedRemote(QString assetId) {
  WatchlistActions* actions = WatchlistActions::instance();
  if (!actions) co_return false;
  QCoro::Task<bool> asked = actions->fetchAssetWatchlisted(std::move(assetId));
  co_return co_await std::move(asked);
}

QCoro::Task<bool> addRemote(QWidget* context, QString assetId) {
  WatchlistActions* actions = WatchlistActions::instance();
  if (!actions) co_return false;
  QStringList ids(std::move(assetId));
  QCoro::Task<bool> asked = actions->addWatchlist(context, std::move(ids));
  co_return co_await std::move(asked);
}

QCoro::Task<bool> removeRemote(QWidget* context, QString assetId) {
  WatchlistActions* actions = WatchlistActions::instance();
  if (!actions) co_return false;
  QStringList ids(std::move(assetId));
  QCoro::Task<bool> asked = actions->removeWatchlist(context, std::move(ids));
  co_return co_await std::move(asked);
}

}  // namespace

IpoDetailSource IpoDetailSource::remote() {
  IpoDetailSource s;
  s.ipoBaseInfo = [](std::optional<QString> accountNo, QString stockCode, std::optional<QString> session) {
    return quote::ipo::getIPOBaseInfo(std::move(accountNo), std::move(stockCode), std::move(session));
  };
  s.stockBaseInfo = [](QStringList symbols) { return quote::ipo::fetchIpoBaseInfo(std::move(symbols)); };
  s.offeringDetail = [](QString code, QString name) {
    return quote::ipo::fetchOfferingDetail(std::move(code), std::move(name));
  };
  s.companyProfile = [](QString code) { return quote::ipo::fetchCompanyProfile(std::move(code)); };
  s.noticeUrl = [](QString code) { return quote::ipo::fetchNoticeUrl(std::move(code)); };
  s.isFollow = &watchlistedRemote;
  s.addWatchlist = &addRemote;
  s.removeWatchlist = &removeRemote;
  return s;
}

IPODetailViewModel::IPODetailViewModel(IpoDetailSource source) : _source(std::move(source)) {
  _accountListener = providers::AccountManager::shared().listen(this, [this] { onAccountLogin(); });
}

IPODetailViewModel::~IPODetailViewModel() { dispose(); }

void IPODetailViewModel::onAccountLogin() { notifyListeners(); }

void IPODetailViewModel::initState(QString assetId, std::optional<AvailableItem> item) {
  _assetId = std::move(assetId);
  _stockName = item ? item->stockName : QString();
  _statusSubscription = events::eventBus().on<events::IpoStatusChangeEvent>(
      [self = QPointer<IPODetailViewModel>(this)](const events::IpoStatusChangeEvent&) {
        if (self && !self->isDisposed()) async::spawn(self->loadData());
      });
  store().availableItem = std::move(item);
  async::spawn(loadData());
}

QCoro::Task<bool> IPODetailViewModel::loadData() {
  ++_loads;
  const QPointer<IPODetailViewModel> self(this);
  const QString assetId = _assetId;
  std::vector<QCoro::Task<bool>> requests;
  requests.push_back(requestIpoInfo());
  requests.push_back(requestOfferingDetail());
  requests.push_back(requestCompanyProfile());
  requests.push_back(requestIsFollow());
  requests.push_back(requestNoticeUrl());
  const std::vector<bool> reports = co_await async::whenAll(std::move(requests));
  bool all = true;
  for (bool report : reports) all = all && report;
  if (self && !self->isDisposed()) CurrentStockManager::instance().detailLoadedStream().add(assetId);
  co_return all;
}

QCoro::Task<bool> IPODetailViewModel::requestIpoInfo() {
  const async::Generation::Ticket ticket = _ipoInfoGeneration.next();
  const QPointer<IPODetailViewModel> self(this);
  std::optional<QString> accountNo;
  std::optional<QString> session;
  if (const providers::AccountPtr& account = providers::AccountManager::shared().account()) {
    accountNo = account->accountNo;
    session = account->tradeSession;
  }
  std::optional<AvailableItem> item;
  std::optional<quote::ipo::IpoStockBaseInfo> base;
  try {
    // Both at once: the account's IPO and the security's basic data.
    QCoro::Task<core::Result<quote::ipo::IPOList, core::CError>> ipo =
        _source.ipoBaseInfo(std::move(accountNo), core::SymbolUtils::code(_assetId), std::move(session));
    QCoro::Task<quote::QuoteResult<std::vector<quote::ipo::IpoStockBaseInfo>>> basic =
        _source.stockBaseInfo(QStringList{core::SymbolUtils::symbolWithHk(_assetId)});
    const core::Result<quote::ipo::IPOList, core::CError> ipoAnswer = co_await std::move(ipo);
    const quote::QuoteResult<std::vector<quote::ipo::IpoStockBaseInfo>> basicAnswer = co_await std::move(basic);
    if (ipoAnswer.isSuccess() && !ipoAnswer.success().output.empty()) item = ipoAnswer.success().output.front();
    if (basicAnswer.isSuccess() && !basicAnswer.success().empty()) base = basicAnswer.success().front();
  } catch (const std::exception& e) {
    logFailure("the IPO information failed", e);
    co_return true;
  }
  if (!self || !ticket.isCurrent() || !item) co_return true;
  if (base) item->stockName = base->name;
  store().availableItem = std::move(item);
  co_return true;
}

QCoro::Task<bool> IPODetailViewModel::requestOfferingDetail() {
  const async::Generation::Ticket ticket = _offeringGeneration.next();
  const QPointer<IPODetailViewModel> self(this);
  std::optional<quote::ipo::OfferingDetails> value;
  try {
    QCoro::Task<quote::QuoteResult<quote::ipo::OfferingDetails>> asked = _source.offeringDetail(_assetId, _stockName);
    const quote::QuoteResult<quote::ipo::OfferingDetails> answer = co_await std::move(asked);
    if (answer.isSuccess()) value = answer.success();
  } catch (const std::exception& e) {
    logFailure("the offering details failed", e);
  }
  if (self && ticket.isCurrent()) store().offeringDetails = value;
  co_return value.has_value();
}

QCoro::Task<bool> IPODetailViewModel::requestCompanyProfile() {
  const async::Generation::Ticket ticket = _profileGeneration.next();
  const QPointer<IPODetailViewModel> self(this);
  std::optional<quote::ipo::CompanyProfileBean> value;
  try {
    QCoro::Task<quote::QuoteResult<quote::ipo::CompanyProfileBean>> asked = _source.companyProfile(_assetId);
    const quote::QuoteResult<quote::ipo::CompanyProfileBean> answer = co_await std::move(asked);
    if (answer.isSuccess()) value = answer.success();
  } catch (const std::exception& e) {
    logFailure("the company profile failed", e);
  }
  if (self && ticket.isCurrent()) store().companyProfile = value;
  co_return value.has_value();
}

QCoro::Task<bool> IPODetailViewModel::requestIsFollow() {
  const async::Generation::Ticket ticket = _followGeneration.next();
  const QPointer<IPODetailViewModel> self(this);
  bool followed = false;
  try {
    QCoro::Task<bool> asked = _source.isFollow(_assetId);
    followed = co_await std::move(asked);
  } catch (const std::exception& e) {
    logFailure("the follow state failed", e);
  }
  if (self && ticket.isCurrent()) store().isFollow = followed;
  co_return true;
}

QCoro::Task<bool> IPODetailViewModel::requestNoticeUrl() {
  const async::Generation::Ticket ticket = _noticeGeneration.next();
  const QPointer<IPODetailViewModel> self(this);
  std::optional<QString> path;
  bool ok = false;
  try {
    QCoro::Task<quote::QuoteResult<std::optional<QString>>> asked = _source.noticeUrl(_assetId);
    const quote::QuoteResult<std::optional<QString>> answer = co_await std::move(asked);
    if (answer.isSuccess()) {
      ok = true;
      path = answer.success();
    }
  } catch (const std::exception& e) {
    logFailure("the notice address failed", e);
  }
  if (self && ticket.isCurrent()) store().noticeUrl = path;
  co_return ok;
}

QCoro::Task<void> IPODetailViewModel::changeFollow(QWidget* context) {
  // One change at a time: a second tap while the first is asked would add twice.
  if (_followBusy || _assetId.isEmpty()) co_return;
  _followBusy = true;
  const QPointer<IPODetailViewModel> self(this);
  const bool followed = store().isFollow.value();
  bool taken = false;
  try {
    QCoro::Task<bool> asked =
        followed ? _source.removeWatchlist(context, _assetId) : _source.addWatchlist(context, _assetId);
    taken = co_await std::move(asked);
  } catch (const std::exception& e) {
    logFailure("the watchlist change failed", e);
  }
  if (!self) co_return;
  _followBusy = false;
  if (!taken) co_return;
  // A follow-state answer asked before the change is older than it.
  _followGeneration.invalidate();
  store().isFollow = !followed;
}

void IPODetailViewModel::dispose() {
  _statusSubscription.reset();
  if (_accountListener) QObject::disconnect(_accountListener);
  _accountListener = {};
  _ipoInfoGeneration.invalidate();
  _offeringGeneration.invalidate();
  _profileGeneration.invalidate();
  _followGeneration.invalidate();
  _noticeGeneration.invalidate();
  ViewModelNotifier::dispose();
}

}  // namespace qorvi::module::ipo
