#include "app/module/quotes/pages/asset_detail/panels/asset_premium.h"

#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/module/quotes/pages/asset_detail/panels/asset_detail_panels.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_panel_style.h"
#include "async/spawn.h"

#include <QEvent>
#include <cmath>

namespace qorvi::module::quotes {

using core::AssetTargetType;
using core::MarketType;
using core::PercentFormatter;
using core::PriceFormatter;
using quote::QuoteModel;
namespace CValue = quote::QuoteModelCValue;

namespace {

// The figures a panel shows of its counterpart.
struct Picked {
  std::optional<double> price;
  std::optional<double> change;
  std::optional<double> changeRate;
};

QString priceText(std::optional<double> value, int digits, bool withSymbol, bool notAllowZero) {
  return PriceFormatter::price({.floatDigits = digits, .notAllowZero = notAllowZero, .withSymbol = withSymbol})
      .format(value);
}

// A rate in percent with its sign; a value that is no number shows "--" alone.
QString rateText(std::optional<double> value) {
  if (value && !std::isfinite(*value)) return QStringLiteral("--");
  return PercentFormatter::changeRate().format(value);
}

InlinePanelText label(const QString& text, const theme::AssetDetailPanelStyle& st, qreal gap = 0) {
  return {.text = text, .color = st.labelFg, .pixelSize = st.labelPixelSize, .weight = 400, .gapBefore = gap};
}

InlinePanelText figure(const QString& text, const QColor& color, const theme::AssetDetailPanelStyle& st, qreal gap) {
  return {.text = text, .color = color, .pixelSize = st.valuePixelSize, .weight = st.valueWeight, .gapBefore = gap};
}

bool isMainland(MarketType m) { return m == MarketType::sh || m == MarketType::sz; }

}  // namespace

// ---------------------------------------------------------------------------
// PremiumPanel

PremiumPanel::PremiumPanel(QString symbol, QWidget* parent) : QWidget(parent), _symbol(std::move(symbol)) {
  _quoteModel = quote::CacheManager::shared().getQuoteModel(_symbol);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

PremiumPanel::~PremiumPanel() = default;

void PremiumPanel::start(std::optional<QString> counterpart, std::optional<QString> staticInfoOf) {
  _counterpartSymbol = std::move(counterpart);
  QPointer<PremiumPanel> self(this);
  _row = placeInlinePanelRow(this, [self] {
    if (self) self->navigateTo();
  });
  _subscribe = addPanelSubscription(this, _symbol, {quote::MessageReqCmd::subscribeMarketPremium},
                                    [this](const quote::Dispatcher& d) { onPush(d); });
  rebuildOnStyleChange(this, [this] { rebuild(); });
  rebuild();
  // Its name and kind, for the current-security switch a tap makes.
  if (staticInfoOf && !staticInfoOf->isEmpty()) {
    async::spawn(quote::QuoteFetchHandler::getSecurityStaticInfo(QStringList{*staticInfoOf}));
  }
}

const InlinePanelContent& PremiumPanel::content() const { return _row->content(); }

void PremiumPanel::rebuild() {
  if (!_row) return;
  ++_rebuilds;
  _row->setContent(buildContent(*_quoteModel));
}

void PremiumPanel::onPush(const quote::Dispatcher& push) {
  if (push.cmd == quote::MessageRespCmd::marketPremium || push.symbol.compare(_symbol, Qt::CaseInsensitive) == 0) {
    rebuild();
  }
}

bool PremiumPanel::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (_subscribe && (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide)) applySubscribeFlag();
  return QWidget::event(event);
}

void PremiumPanel::applySubscribeFlag() { BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag); }

// ---------------------------------------------------------------------------
// AssetPremium

AssetPremium::AssetPremium(QString symbol, bool isADR, QWidget* parent)
    : PremiumPanel(std::move(symbol), parent), _isADR(isADR) {
  const QuoteModel& model = *quoteModel();
  std::optional<QString> counterpart = pickCounterpart(model, false);
  std::optional<QString> staticOf =
      isADR ? (model.marketPremium ? model.marketPremium->usSymbol : std::nullopt) : counterpart;
  start(std::move(counterpart), std::move(staticOf));
}

std::optional<QString> AssetPremium::pickCounterpart(const QuoteModel& model, bool isADR) {
  const quote::MarketPremiumModel* r = model.marketPremium.get();
  if (!r) return std::nullopt;
  if (isADR) return r->usSymbol;
  switch (CValue::market(model)) {
    case MarketType::hk: return r->cnSymbol;
    case MarketType::us:
    case MarketType::sh:
    case MarketType::sz: return r->hkSymbol;
    default: return std::nullopt;
  }
}

int AssetPremium::premiumFloat(const QuoteModel& model) { return CValue::market(model) == MarketType::hk ? 2 : 3; }

InlinePanelContent AssetPremium::contentFor(const QuoteModel& model, bool isADR, const QWidget* context) {
  const theme::AppTheme& theme = theme::AppTheme::of(context);
  const auto st = theme::AssetDetailPanelStyle::build(theme.color());
  const l10n::L10n texts = l10n::L10n::of(context);
  const MarketType market = CValue::market(model);
  const quote::MarketPremiumModel empty;
  const quote::MarketPremiumModel& r = model.marketPremium ? *model.marketPremium : empty;
  InlinePanelContent out;

  if (isADR) {
    Picked p;
    if (market == MarketType::hk || market == MarketType::us) {
      p = {r.usEquivPrice, r.usRelChange, r.usRelChangeRate};
    } else if (isMainland(market)) {
      p = {r.cnEquivPrice, r.cnRelChange, r.cnRelChangeRate};
    }
    const QColor color = QuoteUtils::tintValueBySign(p.change, theme);
    out.left = {label(texts.newsTab_adr_conversion(), st), figure(priceText(p.price, 3, false, true), color, st, st.titleGap)};
    out.right = {label(texts.newsTab_relative_to_hk(), st), figure(priceText(p.change, 3, true, false), color, st, st.titleGap),
                 figure(rateText(p.changeRate), color, st, st.figureGap)};
    return out;
  }

  Picked p;
  QString title = QStringLiteral("--");
  switch (market) {
    case MarketType::hk:
      p = {r.cnPrice, r.cnChange, r.cnChangeRate};
      title = texts.asset_premium_a();
      break;
    case MarketType::sh:
    case MarketType::sz:
      p = {r.hkPrice, r.hkChange, r.hkChangeRate};
      title = texts.asset_premium_h();
      break;
    case MarketType::us:
      p = {r.hkPrice, r.hkChange, r.hkChangeRate};
      title = r.hkName && !r.hkName->isEmpty() ? app_core::toSBC(*r.hkName) : QStringLiteral("--");
      break;
    default: break;
  }
  const int digits = premiumFloat(model);
  const QColor color = QuoteUtils::tintValueBySign(p.change, theme);
  out.left = {label(title, st), figure(priceText(p.price, digits, false, true), color, st, st.titleGap),
              figure(priceText(p.change, digits, true, false), color, st, st.figureGap),
              figure(rateText(p.changeRate), color, st, st.figureGap)};
  if (market != MarketType::us) {
    out.right = {label(texts.asset_premium_ah(), st),
                 figure(rateText(r.ahPremiumRate),
                        QuoteUtils::tintValueBySign(r.ahPremiumRate, theme), st, st.figureGap)};
  }
  return out;
}

InlinePanelContent AssetPremium::buildContent(const QuoteModel& model) const { return contentFor(model, _isADR, this); }

void AssetPremium::navigateTo() {
  const QuoteModel& model = *quoteModel();
  if (!_isADR) {
    if (counterpartSymbol() && !counterpartSymbol()->isEmpty()) AssetDetailPanels::selectAsCurrent(*counterpartSymbol());
    return;
  }
  // A US page is the ADR itself; an OTC listing has no quotes to open.
  if (CValue::market(model) != MarketType::hk || !model.marketPremium) return;
  const quote::MarketPremiumModel& r = *model.marketPremium;
  if (!r.usSymbol || r.usSymbol->isEmpty()) return;
  if (quote::USMarketCodeExtend::fromValue(r.usExchange) == quote::USMarketCode::OTC) return;
  AssetDetailPanels::selectAsCurrent(*r.usSymbol);
}

// ---------------------------------------------------------------------------
// AssetABPremium

AssetABPremium::AssetABPremium(QString symbol, QWidget* parent) : PremiumPanel(std::move(symbol), parent) {
  std::optional<QString> counterpart = pickCounterpart(*quoteModel());
  start(counterpart, counterpart);
}

std::optional<QString> AssetABPremium::pickCounterpart(const QuoteModel& model) {
  if (!model.abPremium) return std::nullopt;
  return CValue::stockType(model) == AssetTargetType::bStock ? model.abPremium->asymbol : model.abPremium->bsymbol;
}

int AssetABPremium::premiumFloat(const QuoteModel& model) {
  if (CValue::stockType(model) == AssetTargetType::bStock) return 2;
  return CValue::market(model) == MarketType::sh ? 3 : 2;
}

InlinePanelContent AssetABPremium::contentFor(const QuoteModel& model, const QWidget* context) {
  const theme::AppTheme& theme = theme::AppTheme::of(context);
  const auto st = theme::AssetDetailPanelStyle::build(theme.color());
  const l10n::L10n texts = l10n::L10n::of(context);
  const quote::ABPremiumModel empty;
  const quote::ABPremiumModel& r = model.abPremium ? *model.abPremium : empty;
  const bool bShare = CValue::stockType(model) == AssetTargetType::bStock;
  const Picked p = bShare ? Picked{r.aprice, r.achange, r.achangeRate} : Picked{r.bprice, r.bchange, r.bchangeRate};
  const QColor color = QuoteUtils::tintValueBySign(p.change, theme);
  InlinePanelContent out;
  out.left = {label(bShare ? texts.asset_premium_a() : texts.asset_premium_b(), st),
              figure(priceText(p.price, premiumFloat(model), false, true), color, st, st.titleGap),
              figure(rateText(p.changeRate), color, st, st.figureGap)};
  if (CValue::market(model) != MarketType::us) {
    // A plain ratio: no sign, no percent, one colour whatever its value.
    const core::DecimalFormatter ratio({.floatDigits = 2, .keepTailZero = true});
    out.right = {label(bShare ? texts.asset_compare_ba() : texts.asset_compare_ab(), st),
                 figure(ratio.format(r.premiumRate), st.valueFg, st, 2)};
  }
  return out;
}

InlinePanelContent AssetABPremium::buildContent(const QuoteModel& model) const { return contentFor(model, this); }

void AssetABPremium::navigateTo() {
  if (counterpartSymbol() && !counterpartSymbol()->isEmpty()) AssetDetailPanels::selectAsCurrent(*counterpartSymbol());
}

}  // namespace qorvi::module::quotes
