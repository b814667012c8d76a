#include "app/module/utils/watchlist/utils/watchlist_utils.h"

#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/utils/watchlist_utils.h"
#include "clock/clock.h"

#include <QTimeZone>

namespace qorvi::module::watchlist {

int MarketPriority::of(core::MarketType market) const {
  switch (market) {
    case core::MarketType::hk: return hk;
    case core::MarketType::sh: return sh;
    case core::MarketType::sz: return sz;
    case core::MarketType::us: return us;
    case core::MarketType::unknown: break;
  }
  return kUnknownPriority;
}

streams::EventBus& WatchlistUtils::eventBus() {
  static streams::EventBus bus;
  return bus;
}

bool WatchlistUtils::isTradeAccountLogin() { return providers::AccountManager::shared().isAccountLogin(); }

bool WatchlistUtils::isSymbolDeListed(const QString& symbol) { return quote::WatchlistUtils::isSymbolDeListed(symbol); }

QString WatchlistUtils::getColumnTitle(core::SortKey key) {
  const l10n::L10n t{};
  using core::SortKey;
  switch (key) {
    case SortKey::MiniChart: return QString();
    case SortKey::Price: return t.marketTab_sort_column1();
    case SortKey::ChangeRate: return t.marketTab_price_limit();
    case SortKey::Change: return t.marketTab_rise_and_fall();
    case SortKey::Volume: return t.marketTab_turnover();
    case SortKey::Amount: return t.marketTab_volume_of_transaction();
    case SortKey::TurnoverRate: return t.marketTab_turnover_rate();
    case SortKey::PerLyr: return t.marketTab_pe_ratio();
    case SortKey::Amplitude: return t.marketTab_swing();
    case SortKey::TotalMarketValue: return t.marketTab_market_value();
    case SortKey::VolumeRate: return t.marketTab_quantity_ratio();
    case SortKey::BidAskRate: return t.marketTab_appoint_than();
    case SortKey::Nav: return t.marketTab_end_date_nav();
    case SortKey::NavChange: return t.fund_list_return1Day();
    case SortKey::Return1Week: return t.fund_list_return1Week();
    case SortKey::Return1Mth: return t.fund_list_return1Mth();
    case SortKey::Return3Mth: return t.fund_list_return3Mth();
    case SortKey::Return6Mth: return t.fund_list_return6Mth();
    case SortKey::Return1Yr: return t.fund_list_return1Yr();
    case SortKey::Return3Yr: return t.fund_list_return3Yr();
    case SortKey::Return5Yr: return t.fund_list_return5Yr();
    case SortKey::ReturnSinceInception: return t.fund_list_returnSinceInception();
    case SortKey::maximumManagementFee: return t.fund_list_maximumManagementFee();
  }
  return QString();
}

MarketPriority WatchlistUtils::getMarketPriority(const QDateTime& now) {
  const QTime local = now.toTimeZone(clock::timeZone(kMarketZone)).time();
  if (local >= QTime(8, 30) && local <= QTime(16, 0)) return MarketPriority{};
  return MarketPriority{.hk = 1, .sh = 2, .sz = 2, .us = 0};
}

MarketPriority WatchlistUtils::getMarketPriority() { return getMarketPriority(clock::defaultClock().nowUtc()); }

qint64 WatchlistUtils::getNextTimerCount(const QList<QTime>& times, const QDateTime& now) {
  if (times.isEmpty()) return 0;
  const QTimeZone zone = clock::timeZone(kMarketZone);
  const QDate today = now.toTimeZone(zone).date();
  const qint64 nowMs = now.toMSecsSinceEpoch();
  for (const QTime& t : times) {
    const qint64 at = QDateTime(today, t, zone).toMSecsSinceEpoch();
    if (at > nowMs) return at - nowMs;
  }
  return QDateTime(today.addDays(1), times.front(), zone).toMSecsSinceEpoch() - nowMs;
}

}  // namespace qorvi::module::watchlist
