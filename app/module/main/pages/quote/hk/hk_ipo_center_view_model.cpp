#include "app/module/main/pages/quote/hk/hk_ipo_center_view_model.h"

#include "app/config/statistic/quote_events.h"
#include "app/quote/http/fetcher/market_trading_fetch_handler.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "async/when_all.h"

#include <optional>
#include <vector>

namespace qorvi::module::main {

namespace {

constexpr int kIpoMostShown = 99;

// One source's count, none when it failed.
template <class Result>
QCoro::Task<void> ipoCountInto(QCoro::Task<Result> fetch, std::optional<int>* out) {
  Result answer = co_await std::move(fetch);
  if (answer.isSuccess()) *out = answer.success();
}

}  // namespace

int hkIpoPartTab(HKIpoPart part) { return static_cast<int>(part) + 1; }

QString hkIpoPartEvent(HKIpoPart part) {
  switch (part) {
    case HKIpoPart::subscribable:
      return QStringLiteral("可认购");
    case HKIpoPart::awaitingListing:
      return QStringLiteral("待上市");
    case HKIpoPart::listingToday:
      return QStringLiteral("今日上市");
  }
  return {};
}

QString hkIpoCountText(int count) {
  return count > kIpoMostShown ? QStringLiteral("%1+").arg(kIpoMostShown) : QString::number(count);
}

HKIpoCenterViewModel::HKIpoCenterViewModel() { async::spawn(fetchIpoInfo()); }

int HKIpoCenterViewModel::count(HKIpoPart part) const {
  switch (part) {
    case HKIpoPart::subscribable:
      return subscribable.value();
    case HKIpoPart::awaitingListing:
      return awaitingListing.value();
    case HKIpoPart::listingToday:
      return listingToday.value();
  }
  return 0;
}

QCoro::Task<void> HKIpoCenterViewModel::fetchIpoInfo() {
  const async::Alive alive = async::guard(this);
  const async::Generation::Ticket ticket = _loads.next();
  std::optional<int> bookable;
  std::optional<int> ballot;
  std::optional<int> launched;
  std::vector<QCoro::Task<void>> all;
  all.push_back(ipoCountInto(quote::IPOFetchHandler::getBookable(), &bookable));
  all.push_back(ipoCountInto(quote::IPOFetchHandler::getBallot(), &ballot));
  all.push_back(ipoCountInto(quote::IPOFetchHandler::getLaunched(), &launched));
  co_await async::whenAll(std::move(all));
  // A refresh started meanwhile brings the newer counts.
  if (!alive || !ticket.isCurrent()) co_return;
  if (bookable) subscribable.onlyUpdateValue(*bookable);
  if (ballot) awaitingListing.onlyUpdateValue(*ballot);
  if (launched) listingToday.onlyUpdateValue(*launched);
  notifyListeners();
}

QCoro::Task<void> HKIpoCenterViewModel::refresh() {
  co_await fetchIpoInfo();
  (void)config::statistic::QuoteEvents::clickRefreshButton(QStringLiteral("港股新股中心")).report();
}

}  // namespace qorvi::module::main
