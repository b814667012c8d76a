#include "app/module/_main/pages/trade/trade_page_gray_quote.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/_main/pages/trade/trade_fonts.h"
#include "app/module/utils/handicap/grey/grey_book.h"
#include "app/module/utils/handicap/grey/handicap.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/grey_market/grey_market_quote.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/painting/arrow.h"
#include "app/widgets/status/empty_data.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_page_lower_style.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::module::main2::trade {

namespace Display = quotes::QuoteModelFieldDisplay;
using quote::GreyMarketQuote;
using quote::GreyMarketQuoteProvider;

namespace {

GreyMarketQuoteProvider& providerOr(GreyMarketQuoteProvider* provider) {
  return provider ? *provider : GreyMarketQuoteProvider::shared();
}

// A fetch of the provider, not awaited: its failure leaves the state's last
// quote in place, which is all the pieces show.
void fetchQuote(GreyMarketQuoteProvider& provider, const QString& code) {
  async::spawn([](GreyMarketQuoteProvider& p, QString c) -> QCoro::Task<void> {
    QCoro::Task<quote::GreyResult> fetched = p.fetchGreyMarketQuote(std::move(c));
    (void)co_await std::move(fetched);
  }(provider, code));
}

// Whether the state's quote for `code` differs from what `shown` holds.
bool takeQuote(const GreyMarketQuoteProvider& provider, const QString& code, std::unique_ptr<GreyMarketQuote>& shown) {
  GreyMarketQuote now = provider.states().quote(code);
  if (shown && *shown == now) return false;
  shown = std::make_unique<GreyMarketQuote>(std::move(now));
  return true;
}

}  // namespace

// ---- the line ---------------------------------------------------------------------

TradePageGrayQuoteCont::TradePageGrayQuoteCont(QString assetId, quote::QuoteModel quoteModel, QWidget* parent,
                                               GreyMarketQuoteProvider* provider)
    : QWidget(parent), _assetId(assetId.toUpper()), _quoteModel(std::move(quoteModel)), _provider(providerOr(provider)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  setUp();
}

TradePageGrayQuoteCont::~TradePageGrayQuoteCont() { tearDown(); }

void TradePageGrayQuoteCont::setUp() {
  if (_assetId.isEmpty()) return;
  fetchQuote(_provider, _assetId);
  _subscription = _provider.subscribeQuote(_assetId);
}

void TradePageGrayQuoteCont::tearDown() {
  if (_subscription) _subscription->cancel();
  _subscription.reset();
}

void TradePageGrayQuoteCont::setInputs(QString assetId, quote::QuoteModel quoteModel) {
  assetId = assetId.toUpper();
  _quoteModel = std::move(quoteModel);
  if (assetId != _assetId) {
    tearDown();
    _assetId = std::move(assetId);
    setUp();
  }
  updateGeometry();
  update();
}

int TradePageGrayQuoteCont::nameSize(const QString& name) {
  const theme::TradePageGrayQuoteStyle st;
  return name.size() < st.longNameLength ? st.nameSize : st.longNameSize;
}

QStringList TradePageGrayQuoteCont::texts() const {
  const QString name = app_core::toSBC(
      quotes::QuoteModelExt::getDisplayName(_quoteModel, const_cast<TradePageGrayQuoteCont*>(this), false));
  return {name, Display::priceStr(_quoteModel), Display::changeStr(_quoteModel), Display::changeRateStr(_quoteModel)};
}

bool TradePageGrayQuoteCont::showsArrow() const { return Display::inlineStatusSvgPath(_quoteModel).has_value(); }

QSize TradePageGrayQuoteCont::sizeHint() const {
  const theme::TradePageGrayQuoteStyle st;
  const QFontMetricsF name(tradeFont(font(), st.nameSize));
  const qreal line = std::max(name.height(), core::SymbolUtils::marketTagSize(_assetId, font()).height());
  return {int(2 * st.insetH + st.nameMaxWidth + 120), int(std::ceil(2 * st.insetV + line + st.marginBelow))};
}

void TradePageGrayQuoteCont::paintEvent(QPaintEvent*) {
  const theme::TradePageGrayQuoteStyle st;
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const auto colors = theme::TradePageGrayQuoteStyle::colors(theme.color());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF line(0, 0, width(), height() - st.marginBelow);
  p.fillRect(line, colors.lineBg);
  const QRectF content = line.adjusted(st.insetH, st.insetV, -st.insetH, -st.insetV);
  qreal x = content.left();

  const QSizeF badge = core::SymbolUtils::marketTagSize(_assetId, font());
  core::SymbolUtils::paintMarketTag(p, QPointF(x, content.center().y() - badge.height() / 2), _assetId, font());
  x += badge.width() + st.badgeGap;

  const QStringList t = texts();
  const QFont nameFont = tradeFont(font(), nameSize(t[0]));
  p.setFont(nameFont);
  p.setPen(colors.name);
  const QFontMetricsF nameMetrics(nameFont);
  const QString name = nameMetrics.elidedText(t[0], Qt::ElideRight, st.nameMaxWidth);
  const qreal nameWidth = std::min(nameMetrics.horizontalAdvance(name), st.nameMaxWidth);
  p.drawText(QRectF(x, content.top(), nameWidth + 1, content.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
  x += nameWidth + st.nameGap;

  const QColor tone = Display::getThemeColor(_quoteModel, theme);
  const QFont figures = tradeFont(font(), st.figureSize, st.figureWeight);
  p.setFont(figures);
  p.setPen(tone);
  const QFontMetricsF fm(figures);
  const qreal gaps[] = {st.gapAfterPrice, st.gapAfterChange, st.gapBeforeArrow};
  for (int i = 1; i < 4; ++i) {
    const qreal w = fm.horizontalAdvance(t[i]);
    p.drawText(QRectF(x, content.top(), w + 1, content.height()), Qt::AlignLeft | Qt::AlignVCenter, t[i]);
    x += w + gaps[i - 1];
  }
  if (const std::optional<QString> path = Display::inlineStatusSvgPath(_quoteModel)) {
    const QRectF box(x, content.center().y() - st.arrowHeight / 2, st.arrowHeight * 0.8, st.arrowHeight);
    painting::paintArrow(p, box, *path == quotes::kPriceRiseSvg, tone);
  }
}

// ---- the selector -----------------------------------------------------------------

TradePageGrayQuote::TradePageGrayQuote(QString assetId, QWidget* parent, GreyMarketQuoteProvider* provider)
    : QWidget(parent), _provider(providerOr(provider)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _provider.listen(this, [this] { onStates(); });
  setAssetId(std::move(assetId));
}

TradePageGrayQuote::~TradePageGrayQuote() = default;

void TradePageGrayQuote::setAssetId(QString assetId) {
  assetId = assetId.toUpper();
  if (assetId == _assetId && (_cont || assetId.isEmpty())) return;
  _assetId = std::move(assetId);
  _shown.reset();
  if (_assetId.isEmpty()) {
    delete _cont;
    _cont = nullptr;
    updateGeometry();
    return;
  }
  onStates();
}

void TradePageGrayQuote::onStates() {
  if (_assetId.isEmpty() || !takeQuote(_provider, _assetId, _shown)) return;
  if (_cont) {
    _cont->setInputs(_assetId, _shown->toQuoteModel());
  } else {
    _cont = new TradePageGrayQuoteCont(_assetId, _shown->toQuoteModel(), this, &_provider);
    _cont->setGeometry(rect());
    _cont->show();
  }
  updateGeometry();
}

QSize TradePageGrayQuote::sizeHint() const { return _cont ? _cont->sizeHint() : QSize(0, 0); }

void TradePageGrayQuote::resizeEvent(QResizeEvent*) {
  if (_cont) _cont->setGeometry(rect());
}

// ---- the book ---------------------------------------------------------------------

TradePageGreyHandicap::TradePageGreyHandicap(QString symbolId, PriceTap onPriceTap, QWidget* parent,
                                             GreyMarketQuoteProvider* provider)
    : QWidget(parent), _symbolId(std::move(symbolId)), _onPriceTap(std::move(onPriceTap)), _provider(providerOr(provider)) {
  _provider.listen(this, [this] { onStates(); });
  fetch();
  rebuild();
}

TradePageGreyHandicap::~TradePageGreyHandicap() = default;

void TradePageGreyHandicap::setSymbolId(QString symbolId) {
  if (symbolId == _symbolId) return;
  _symbolId = std::move(symbolId);
  _shown.reset();
  fetch();
  rebuild();
}

void TradePageGreyHandicap::fetch() {
  if (_symbolId.isEmpty()) return;
  ++_fetches;
  fetchQuote(_provider, _symbolId);
}

void TradePageGreyHandicap::rebuild() {
  if (_symbolId.isEmpty()) {
    delete _book;
    _book = nullptr;
    if (!_empty) {
      _empty = new ui::EmptyData({.text = l10n::L10n::of(this).tradePage_handicapNoData(),
                                  .mainAxisAlignment = Qt::AlignCenter,
                                  .backgroundColor = ui::ThemedColor::member(&theme::CustomColor::panelBackground)},
                                 this);
      _empty->setGeometry(rect());
      _empty->show();
    }
    updateGeometry();
    return;
  }
  delete _empty;
  _empty = nullptr;
  onStates();
}

void TradePageGreyHandicap::onStates() {
  if (_symbolId.isEmpty() || !takeQuote(_provider, _symbolId, _shown)) return;
  const handicap::grey::GreyBook book = handicap::grey::GreyBook::of(*_shown);
  handicap::grey::Handicap::Config config;
  config.symbol = _symbolId;
  config.referencePrice = book.referencePrice;
  config.levelCount = handicap::grey::GreyBook::kDepth;
  config.asks = book.asks;
  config.bids = book.bids;
  config.layout = core::HandicapType::horizontalGrey;
  // Only a level with a price writes one: the deeper grey levels carry none.
  config.onLevelTap = [this](const quote::OrderListElement& level) {
    if (level.price && std::isfinite(*level.price) && _onPriceTap) _onPriceTap(*level.price);
  };
  if (_book) {
    _book->setConfig(std::move(config));
  } else {
    _book = new handicap::grey::Handicap(std::move(config), this, &_provider);
    _book->setGeometry(rect());
    _book->show();
  }
  updateGeometry();
}

QSize TradePageGreyHandicap::sizeHint() const {
  if (_book) return _book->sizeHint();
  return _empty ? _empty->sizeHint() : QSize(0, 0);
}

void TradePageGreyHandicap::resizeEvent(QResizeEvent*) {
  if (_book) _book->setGeometry(rect());
  if (_empty) _empty->setGeometry(rect());
}

}  // namespace qorvi::module::main2::trade
