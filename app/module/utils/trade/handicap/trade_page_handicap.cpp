#include "app/module/utils/trade/handicap/trade_page_handicap.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/handicap/grey/handicap.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/handicap/level_switch.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/grey_market/grey_market_quote.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_page_style.h"
#include "state/provider_scope.h"

#include <QPainter>
#include <cmath>

namespace qorvi::module::trade {

namespace {

const theme::TradePageHandicapStyle& handicapStyle() {
  static const theme::TradePageHandicapStyle s;
  return s;
}

TradePageHandicap::GreyBookFactory& greyFactory() {
  static TradePageHandicap::GreyBookFactory factory;
  return factory;
}

// The horizontal card's header: "Buy order" left, the depth switch in the
// middle, "Sell order" right.
class HandicapHeader final : public QWidget {
public:
  explicit HandicapHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tradePageHandicapHeader"));
    setFixedHeight(handicapStyle().headerHeight);
    theme::AppTheme::repaintOnChange(this);
  }

  void setSwitch(QWidget* levelSwitch) {
    _switch = levelSwitch;
    placeSwitch();
  }

protected:
  void resizeEvent(QResizeEvent*) override { placeSwitch(); }
  void paintEvent(QPaintEvent*) override {
    const theme::TradePageHandicapStyle& s = handicapStyle();
    const auto& c = theme::AppTheme::of(this).color();
    const l10n::L10n texts = l10n::L10n::of(this);
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(s.headerPx);
    p.setFont(f);
    p.setPen(c.secondaryText);
    const QRect box = rect().adjusted(s.headerInset, 0, -s.headerInset, 0);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texts.tradePage_handicapText1());
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, texts.tradePage_handicapText2());
  }

private:
  void placeSwitch() {
    if (!_switch) return;
    const QSize hint = _switch->sizeHint().boundedTo(size());
    _switch->setGeometry((width() - hint.width()) / 2, (height() - hint.height()) / 2, hint.width(), hint.height());
  }

  QPointer<QWidget> _switch;
};

}  // namespace

void TradePageHandicap::setGreyBookFactory(GreyBookFactory factory) { greyFactory() = std::move(factory); }

TradePageHandicap::TradePageHandicap(TradePageHandicapViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("tradePageHandicap"));
  // The level view's trade layout reads the permitted depth from here.
  state::ProviderScope::of(this).provide<handicap::TradeDepthSource>(&_model);
  if (_model.handicapType() == HandicapType::verticalGrey) {
    quote::GreyMarketQuoteProvider& grey = quote::GreyMarketQuoteProvider::shared();
    // The provider notifies for every grey-market security; only a new quote
    // of this one rebuilds the book.
    grey.listen(this, [this] {
      const quote::GreyMarketQuote now = quote::GreyMarketQuoteProvider::shared().states().quote(_model.symbol());
      if (_greyQuote && *_greyQuote == now) return;
      buildGrey();
    });
  }
  rebuild();
}

TradePageHandicap::~TradePageHandicap() = default;

GreyHandicapBook TradePageHandicap::greyBook(const quote::GreyMarketQuote& quote) {
  return GreyHandicapBook::of(quote);
}

QString TradePageHandicap::targetName(HandicapType type, bool subWindow) {
  if (type == HandicapType::verticalGrey || type == HandicapType::horizontalGrey) {
    return QString::fromLatin1(events::kToTradePanelGreySubWindow);
  }
  return QString::fromLatin1(subWindow ? events::kToTradePanelSubWindow : events::kToTradePanel);
}

void TradePageHandicap::rebuild() {
  if (_model.handicapType() == HandicapType::verticalGrey) {
    if (!_grey || _builtSymbol != _model.symbol()) buildGrey();
    return;
  }
  const std::optional<profile::Level> permitted = _model.permittedLevel();
  const Built now{_model.isRealtime(), permitted ? std::optional<int>(int(*permitted)) : std::nullopt,
                  _model.marketType()};
  if (_built == now && _levels) {
    if (_builtSymbol != _model.symbol()) {
      _builtSymbol = _model.symbol();
      _levels->setConfig(levelConfig());
    }
    return;
  }
  _built = now;
  buildLevels();
}

handicap::HandicapLevelProfileAdapter::Config TradePageHandicap::levelConfig() const {
  QPointer<TradePageHandicap> self(const_cast<TradePageHandicap*>(this));
  return {.symbol = _model.symbol(),
          .market = _model.marketType(),
          .onLevelTap = [self](const quote::OrderListElement& level) { if (self) self->onLevelTap(level); },
          .realTime = _model.isRealtime(),
          .layout = _model.handicapType(),
          .permitted = _model.permittedLevel()};
}

void TradePageHandicap::buildLevels() {
  delete _header;
  delete _levels;
  const bool realtime = _model.isRealtime();
  const std::optional<profile::Level> permitted = _model.permittedLevel();
  if (_model.handicapType() == HandicapType::horizontalCustom) {
    auto* header = new HandicapHeader(this);
    _header = header;
    if (realtime && permitted) {
      _switch = new handicap::LevelSwitchProfileAdapter(_model.marketType(), handicap::LevelSwitchType::handicap,
                                                        permitted, true, header);
      header->setSwitch(_switch);
    }
    _header->show();
  }
  _builtSymbol = _model.symbol();
  _levels = new handicap::HandicapLevelProfileAdapter(levelConfig(), this);
  _levels->show();
  layoutContents();
}

void TradePageHandicap::buildGrey() {
  _builtSymbol = _model.symbol();
  QPointer<TradePageHandicap> self(this);
  _greyQuote = std::make_unique<quote::GreyMarketQuote>(
      quote::GreyMarketQuoteProvider::shared().states().quote(_model.symbol()));
  GreyHandicapParams params{
      .symbol = _model.symbol(),
      .book = greyBook(*_greyQuote),
      .type = HandicapType::verticalGrey,
      .onLevelTap = [self](const quote::OrderListElement& level) { if (self) self->onGreyLevelTap(level); },
      .key = _model.greyKey()};
  if (greyFactory()) {
    delete _grey;
    _grey = greyFactory()(params, this);
  } else {
    handicap::grey::Handicap::Config config{.symbol = params.symbol,
                                            .referencePrice = params.book.referencePrice,
                                            .levelCount = GreyHandicapBook::kDepth,
                                            .asks = std::move(params.book.asks),
                                            .bids = std::move(params.book.bids),
                                            .onLevelTap = std::move(params.onLevelTap),
                                            .layout = params.type};
    // A new quote of the same book updates its rows (and flashes them).
    if (auto* book = qobject_cast<handicap::grey::Handicap*>(_grey.data())) {
      book->setConfig(std::move(config));
      return;
    }
    delete _grey;
    _grey = new handicap::grey::Handicap(std::move(config), this);
  }
  if (_grey) _grey->show();
  layoutContents();
}

void TradePageHandicap::onLevelTap(const quote::OrderListElement& level) {
  const double price = level.price.value_or(0);
  if (isCardHandicap(_model.handicapType())) {
    if (HandicapCardHost* card = state::maybeRead<HandicapCardHost>(this)) {
      card->setClickedPrice(price);
      card->publishClickedPrice(this);
      return;
    }
  }
  AppUtils::instance().eventBus().fire(events::HandicapPriceToTradeEvent{
      targetName(_model.handicapType(), window::WindowManager::instance().currentWindowId() != 0), _model.symbol(),
      price});
}

void TradePageHandicap::onGreyLevelTap(const quote::OrderListElement& level) {
  AppUtils::instance().eventBus().fire(events::HandicapPriceToTradeEvent{QString::fromLatin1(events::kToTradePanelGreySubWindow),
                                                            _model.symbol(), level.price.value_or(0)});
}

void TradePageHandicap::resizeEvent(QResizeEvent*) { layoutContents(); }

void TradePageHandicap::layoutContents() {
  int top = 0;
  if (_header) {
    _header->setGeometry(0, 0, width(), _header->height());
    top = _header->height();
  }
  if (_levels) _levels->setGeometry(0, top, width(), std::max(0, height() - top));
  if (_grey) _grey->setGeometry(rect());
}

}  // namespace qorvi::module::trade
