#include "app/module/utils/trade/assets/fan_shape_model.h"

#include "app/core/utils/formatter/percent_formatter.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/trade_asset_detail_style.h"

#include <array>
#include <cmath>

namespace qorvi::module::trade {

namespace {

const QString kRingSignedOut = QStringLiteral("— —");
const QString kRingHidden = QStringLiteral("* * * *");

// Only a real, positive figure holds anything.
double heldFigure(double value) { return std::isfinite(value) && value > 0 ? value : 0.0; }

QString ringMasked(const QString& text, FanShapeMask mask) {
  if (!mask.loggedIn) return kRingSignedOut;
  return mask.hidden ? kRingHidden : text;
}

}  // namespace

double getTypeRatio(const providers::TradeMainAssets& main, QStringView kind) {
  const double cash = heldFigure(main.ledgerBalance);
  const double securities = heldFigure(main.secMktValue);
  const double funds = heldFigure(main.fundMktValue);
  const double total = cash + securities + funds;
  if (!(total > 0)) return 0;
  double figure = 0;
  if (kind == QStringView(kKindCash)) {
    figure = cash;
  } else if (kind == QStringView(kKindSecurities)) {
    figure = securities;
  } else if (kind == QStringView(kKindFunds)) {
    figure = funds;
  }
  return figure / total * 100;
}

std::vector<providers::AssetRatio> _orderByFormat(const std::vector<providers::AssetRatio>& ratios) {
  static const std::array<QString, 4> codes{QStringLiteral("USD"), QStringLiteral("HKD"), QStringLiteral("CNY"),
                                            QStringLiteral("OTHER")};
  std::vector<providers::AssetRatio> ordered;
  ordered.reserve(ratios.size());
  for (const QString& code : codes) {
    for (const providers::AssetRatio& r : ratios) {
      if (r.assetCode && r.assetCode->contains(code)) ordered.push_back(r);
    }
  }
  return ordered;
}

bool _assetRatioIsZero(const std::vector<providers::AssetRatio>& ratios) {
  for (const providers::AssetRatio& r : ratios) {
    if (!r.assetAmount || *r.assetAmount != 0) return false;
  }
  return true;
}

QString fanShapePercent(double value) { return core::PercentFormatter::rawPercent().format(value); }

std::vector<AssetBlockModel> _getWidgetList(FanShapeView view, const std::vector<providers::AssetRatio>& ordered,
                                            const providers::TradeMainAssets& main, FanShapeMask mask,
                                            const l10n::L10n& texts) {
  std::vector<AssetBlockModel> items;
  if (view == FanShapeView::kind) {
    items = {{texts.tradeTab_cash(), fanShapePercent(getTypeRatio(main, kKindCash))},
             {texts.marketTab_security(), fanShapePercent(getTypeRatio(main, kKindSecurities))},
             {texts.marketTab_fund(), fanShapePercent(getTypeRatio(main, kKindFunds))}};
  } else {
    items.reserve(ordered.size());
    for (const providers::AssetRatio& r : ordered) {
      items.push_back({r.assetCode.value_or(QString()), fanShapePercent(r.ratio.value_or(0))});
    }
  }
  for (AssetBlockModel& item : items) item.value = ringMasked(item.value, mask);
  return items;
}

QString assetTitle(const QString& key, const l10n::L10n& texts) {
  if (key == u"HKD") return texts.accountFind_coin_hk();
  if (key == u"OTHER") return texts.marketTab_other();
  if (key == u"USD") return texts.accountFind_coin_dollar();
  if (key == u"CNY") return texts.accountFind_coin_rmb();
  return key;
}

QColor getBlockColor(const QString& title, const theme::FanShapeStyle& style, const QColor& otherTitle,
                     const l10n::L10n& texts) {
  if (title == texts.accountFind_coin_dollar() || title == texts.tradeTab_cash()) return style.dollar;
  if (title == texts.accountFind_coin_hk() || title == texts.marketTab_security()) return style.hkd;
  if (title == texts.accountFind_coin_rmb() || title == texts.marketTab_fund()) return style.cny;
  if (title == texts.marketTab_other()) return style.other;
  return otherTitle;
}

}  // namespace qorvi::module::trade
