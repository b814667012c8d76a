#include "app/module/utils/quotes/quote_field_ext.h"

#include "app/providers/l10n/l10n.h"

namespace qorvi::module::quotes::QuoteSnapshotFieldConvert {

using l10n::L10n;
using l10n::Msg;
using F = QuoteSnapshotField;

QString name(QuoteSnapshotField field) {
  switch (field) {
    case F::high: return L10n::text(Msg::marketTab_the_highest);
    case F::open: return L10n::text(Msg::marketTab_this_open);
    case F::low: return L10n::text(Msg::marketTab_the_lowest);
    case F::preClose: return L10n::text(Msg::marketTab_yesterday_price);
    case F::amount: return L10n::text(Msg::marketTab_volume_of_transaction);
    case F::totalMarketValue: return L10n::text(Msg::marketTab_total_market_value);
    case F::perTtm: return L10n::text(Msg::marketTab_pe_ratio);
    case F::volume: return L10n::text(Msg::marketTab_turnover);
    case F::totalShares: return L10n::text(Msg::marketTab_general_capital);
    case F::totalSharesEtf: return L10n::text(Msg::marketTab_total_circulation);
    case F::perLyr: return L10n::text(Msg::marketTab_pe_ratio);
    case F::turnoverRate: return L10n::text(Msg::marketTab_turnover_rate);
    case F::circulationMarketValue: return L10n::text(Msg::marketTab_current_value);
    case F::pbr: return L10n::text(Msg::marketTab_pb_ratio);
    case F::week52High: return L10n::text(Msg::marketTab_week_52_high);
    case F::circulationShares: return L10n::text(Msg::marketTab_outstanding_shares);
    case F::circulationSharesETF: return L10n::text(Msg::marketTab_circulation_share);
    case F::bidAskRate: return L10n::text(Msg::marketTab_appoint_than);
    case F::week52Low: return L10n::text(Msg::marketTab_week_52_low);
    case F::amplitude: return L10n::text(Msg::marketTab_swing);
    case F::volumeRate: return L10n::text(Msg::marketTab_quantity_ratio);
    case F::historyHigh: return L10n::text(Msg::marketTab_record_high);
    case F::dpsTtm: return L10n::text(Msg::marketTab_dividend);
    case F::dividendRateTtm: return L10n::text(Msg::marketTab_dividend_rate);
    case F::historyLow: return L10n::text(Msg::marketTab_record_low);
    case F::dpsLyr: return L10n::text(Msg::marketTab_dividend);
    case F::dividendRateLyr: return L10n::text(Msg::marketTab_dividend_rate);
    case F::avgPrice: return L10n::text(Msg::marketTab_middle_rate);
    case F::lotSize: return L10n::text(Msg::marketTab_each_hand);
    case F::rise: return L10n::text(Msg::marketTab_rises);
    case F::fall: return L10n::text(Msg::marketTab_fall);
    case F::flat: return L10n::text(Msg::marketTab_flat_plate);
    case F::outstandingRate: return L10n::text(Msg::marketTab_street_goods_than);
    case F::premium: return L10n::text(Msg::marketTab_premium);
    case F::outstanding: return L10n::text(Msg::marketTab_street_cargo);
    case F::entPrice: return L10n::text(Msg::marketTab_change_price);
    case F::iv: return L10n::text(Msg::marketTab_implied_volatility);
    case F::delta: return L10n::text(Msg::marketTab_delta);
    case F::entRate: return L10n::text(Msg::marketTab_exchange_ratio);
    case F::maturityDate: return L10n::text(Msg::marketTab_expiring_date);
    case F::strike: return L10n::text(Msg::marketTab_exercise_price);
    case F::gearingRate: return L10n::text(Msg::marketTab_leverage_ratio);
    case F::lastTradingDate: return L10n::text(Msg::marketTab_last_transaction);
    case F::breakeven: return L10n::text(Msg::marketTab_dahedian);
    case F::moneyness: return L10n::text(Msg::marketTab_price_in_out);
    case F::moneynessInline: return L10n::text(Msg::marketTab_bounds_in_out);
    case F::upperStrikes: return L10n::text(Msg::marketTab_price_list_up);
    case F::lowerStrikes: return L10n::text(Msg::marketTab_price_list_down);
    case F::effectiveGearing: return L10n::text(Msg::marketTab_effective_leverage);
    case F::spotCallLevel: return L10n::text(Msg::marketTab_back_price);
    case F::blank: return QString();
    case F::totalAsset: return L10n::text(Msg::marketTab_assets_total_amount);
    case F::totalAssetEtf: return L10n::text(Msg::marketTab_asset_size);
    case F::underlying: return L10n::text(Msg::marketTab_assets_class);
    case F::currency: return L10n::text(Msg::marketTab_transaction_money);
    case F::limitUp: return L10n::text(Msg::marketTab_harden_price);
    case F::limitDown: return L10n::text(Msg::marketTab_drop_stop_price);
    case F::ask: return L10n::text(Msg::marketTab_inner_disc);
    case F::bid: return L10n::text(Msg::marketTab_outer_disc);
    case F::callLevel: return L10n::text(Msg::marketTab_recover_price);
  }
  return {};
}

std::optional<QString> badge(QuoteSnapshotField field) {
  switch (field) {
    case F::perTtm:
    case F::dpsTtm:
    case F::dividendRateTtm:
      return QStringLiteral("(TTM)");
    case F::dpsLyr:
    case F::dividendRateLyr:
      return QStringLiteral("(LFY)");
    case F::perLyr:
      return L10n::text(Msg::marketTab_jing);
    default:
      return std::nullopt;
  }
}

}  // namespace qorvi::module::quotes::QuoteSnapshotFieldConvert
