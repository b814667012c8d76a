#include "app/module/ipo/view_model/ipo_offer_view_model.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/ipo/fetch/ipo_apply_detail_fetch.h"
#include "app/providers/account_manager.h"
#include "app/quote/ipo/ipo_fetch.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QStringList>
#include <utility>

namespace qorvi::module::ipo {

using providers::AccountManager;

namespace {

constexpr qint64 kOfferMsPerDay = 86'400'000;

// A missing or non-finite broker value counts as 0 in every sum.
Decimal offerDecimal(const std::optional<double>& value) {
  if (!value) return Decimal();
  return Decimal::fromDouble(*value).value_or(Decimal());
}

}  // namespace

IpoOfferViewModel::IpoOfferViewModel() = default;

IpoOfferViewModel::~IpoOfferViewModel() {
  if (_accountListener) QObject::disconnect(_accountListener);
}

void IpoOfferViewModel::initState(QString stockCode, quote::ipo::AvailableItem availableItem) {
  if (_started) return;
  _started = true;
  _stockCode = std::move(stockCode);
  _availableItem = std::move(availableItem);
  _financingDays = financingDays(_availableItem);
  _accountListener = AccountManager::shared().listen(this, [this] { onAccountChange(); });
  loadData();
}

void IpoOfferViewModel::loadData() { async::spawn(requestApplyDetail()); }

QCoro::Task<bool> IpoOfferViewModel::requestApplyDetail() {
  const providers::AccountPtr account = AccountManager::shared().account();
  if (!account || account->accountNo.isEmpty() || !account->tradeSession || account->tradeSession->isEmpty()) {
    co_return false;
  }
  const QString accountNo = account->accountNo;
  const async::Generation::Ticket ticket = _loads.next();
  const async::Alive alive = async::guard(this);
  // Both start now; the load goes on once both have answered.
  QCoro::Task<core::Result<std::optional<IpoApplyDetail>, core::CError>> detailSent =
      fetchIPOApplyDetail(accountNo, core::SymbolUtils::code(_stockCode), *account->tradeSession);
  QCoro::Task<quote::QuoteResult<std::vector<quote::ipo::IpoStockBaseInfo>>> baseSent =
      quote::ipo::fetchIpoBaseInfo(QStringList{_stockCode});
  core::Result<std::optional<IpoApplyDetail>, core::CError> detailAnswer = co_await std::move(detailSent);
  quote::QuoteResult<std::vector<quote::ipo::IpoStockBaseInfo>> baseAnswer = co_await std::move(baseSent);
  if (!alive || !ticket.isCurrent()) co_return false;
  const providers::AccountPtr& current = AccountManager::shared().account();
  if (!current || current->accountNo != accountNo) co_return false;
  if (detailAnswer.isFailure() || !detailAnswer.success()) co_return false;
  IpoApplyDetail detail = *detailAnswer.success();
  if (baseAnswer.isSuccess()) takeBaseInfoName(detail, baseAnswer.success());
  applyDetail(std::move(detail), accountNo);
  co_return true;
}

void IpoOfferViewModel::takeBaseInfoName(IpoApplyDetail& detail,
                                         const std::vector<quote::ipo::IpoStockBaseInfo>& infos) {
  if (!infos.empty() && !infos.front().name.isEmpty()) detail.stockName = infos.front().name;
}

void IpoOfferViewModel::applyDetail(IpoApplyDetail detail, QString accountNo) {
  _loadedAccountNo = std::move(accountNo);
  if (detail.shareBounds) markSelectable(*detail.shareBounds);
  store().applyDetail = detail;
  const std::vector<ShareBoundsItem> items = detail.shareBounds.value_or(std::vector<ShareBoundsItem>{});
  if (const int last = lastGroupAIndex(items); last >= 0) {
    store().groupAItems = std::vector<ShareBoundsItem>(items.begin(), items.begin() + last + 1);
    store().groupBItems = std::vector<ShareBoundsItem>(items.begin() + last + 1, items.end());
  }
  selectShareBoundsItem(items.empty() ? std::nullopt : std::optional<ShareBoundsItem>(items.front()));
}

void IpoOfferViewModel::markSelectable(std::vector<ShareBoundsItem>& items) {
  bool seenC = false;
  bool seenM = false;
  for (ShareBoundsItem& item : items) {
    // The marked row itself is still selectable; every later one is not.
    item.cashSelectable = item.isEffective() && !seenC;
    item.finSelectable = item.isEffective() && !seenM;
    if (item.highmark == QStringLiteral("C")) seenC = true;
    if (item.highmark == QStringLiteral("M")) seenM = true;
  }
}

int IpoOfferViewModel::lastGroupAIndex(const std::vector<ShareBoundsItem>& items) {
  int last = -1;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (items[static_cast<std::size_t>(i)].priceMultiQty.value_or(0.0) < kGroupBThreshold) last = i;
  }
  return last;
}

std::optional<qint64> IpoOfferViewModel::financingDays(const quote::ipo::AvailableItem& availableItem) {
  const std::optional<QDateTime> payment = availableItem.paymentDateTime();
  const std::optional<QDateTime> allot = availableItem.allotDateTime();
  if (!payment || !allot || !payment->isValid() || !allot->isValid()) return std::nullopt;
  return payment->msecsTo(*allot) / kOfferMsPerDay;
}

IpoOfferingInfo IpoOfferViewModel::computeOfferingInfo(const std::optional<IpoApplyDetail>& detail,
                                                       const std::optional<ShareBoundsItem>& item, OfferType way,
                                                       std::optional<qint64> financingDays,
                                                       const QString& accountNo) {
  const bool margin = way == OfferType::SF;
  IpoOfferingInfo info;
  info.accountNo = accountNo;
  info.applicationType = OfferTypeValue::code(way);
  if (detail) {
    info.stockName = detail->stockName;
    info.stockCode = detail->stockCode;
    info.financeRatio = detail->defaultFinPercent;
    info.applicationFee = margin ? detail->appFeeSF : detail->appFeeCash;
  }
  if (item) {
    info.amount = item->initAmount;
    info.applyQuantity = item->shareQty;
    info.shareHands = item->shareHands;
    info.principal = margin ? item->calCashAmount : item->initAmount;
  }
  info.financeAmount = margin ? (item ? item->calFinAmount : std::nullopt) : std::optional<double>(0.0);
  if (!margin) {
    info.interest = Decimal();
  } else if (const std::optional<qint64> days = financingDays) {
    const Decimal rate = detail ? offerDecimal(detail->defaultInterestRate) : Decimal();
    const Decimal financed = item ? offerDecimal(item->calFinAmount) : Decimal();
    info.interest = Decimal(*days) * rate * financed / Decimal(36500);
  }
  if (info.interest) info.totalCost = offerDecimal(info.amount) + offerDecimal(info.applicationFee) + *info.interest;
  return info;
}

void IpoOfferViewModel::selectShareBoundsItem(std::optional<ShareBoundsItem> item) {
  store().selectedItem = item;
  store().offeringInfo = computeOfferingInfo(store().applyDetail.value(), item, store().offerType.value(),
                                             _financingDays, _loadedAccountNo);
}

void IpoOfferViewModel::onAccountChange() {
  const providers::AccountPtr& account = AccountManager::shared().account();
  const QString current = account ? account->accountNo : QString();
  // Nothing of the account the client left stays on show or in a sum.
  if (current != _loadedAccountNo && store().applyDetail->has_value()) clearForAccount();
  loadData();
}

void IpoOfferViewModel::clearForAccount() {
  _loadedAccountNo.clear();
  store().applyDetail = std::nullopt;
  store().selectedItem = std::nullopt;
  store().groupAItems = std::vector<ShareBoundsItem>{};
  store().groupBItems = std::vector<ShareBoundsItem>{};
  store().offeringInfo = std::nullopt;
}

void IpoOfferViewModel::changeOfferingType(std::optional<OfferType> type) {
  store().offerType = type.value_or(OfferType::CASH);
  const std::optional<IpoApplyDetail>& detail = store().applyDetail.value();
  std::optional<ShareBoundsItem> first;
  if (detail && detail->shareBounds && !detail->shareBounds->empty()) first = detail->shareBounds->front();
  selectShareBoundsItem(std::move(first));
}

void IpoOfferViewModel::dispose() {
  if (_accountListener) QObject::disconnect(_accountListener);
  _accountListener = {};
  _loads.invalidate();
  ViewModelNotifier::dispose();
}

bool IpoOfferViewModel::canGoNext() const {
  const std::optional<ShareBoundsItem>& item = store().selectedItem.value();
  if (!item) return false;
  const bool flag = store().offerType.value() == OfferType::SF ? item->finSelectable : item->cashSelectable;
  const std::optional<IpoOfferingInfo>& info = store().offeringInfo.value();
  return flag && info && info->totalCost.has_value();
}

bool IpoOfferViewModel::principalExceedsBalance() const {
  const std::optional<IpoOfferingInfo>& info = store().offeringInfo.value();
  const std::optional<IpoApplyDetail>& detail = store().applyDetail.value();
  const Decimal principal = info ? offerDecimal(info->principal) : Decimal();
  const Decimal balance = detail ? offerDecimal(detail->availableBalance) : Decimal();
  return principal > balance;
}

}  // namespace qorvi::module::ipo
