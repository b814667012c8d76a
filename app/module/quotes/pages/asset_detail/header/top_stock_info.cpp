#include "app/module/quotes/pages/asset_detail/header/top_stock_info.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/widgets/asset_types.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/utils/quote_helper.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_style.h"
#include "app_theme/icon_glyph.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

using HeaderStyle = theme::AssetDetailHeaderStyle;

QFont sized(const QFont& base, qreal pixels, int weight = QFont::Normal) {
  QFont f = base;
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

TopStockInfo::Item item(const QString& text, const QFont& font) {
  const QFontMetricsF m(font);
  return {text, QRectF(0, 0, m.horizontalAdvance(text), m.height()), font};
}

}  // namespace

TopStockInfo::TopStockInfo(QString symbol, core::AssetTargetType stockType, OnRefresh onRefresh, bool isGrey,
                           QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _stockType(stockType), _onRefresh(std::move(onRefresh)),
      _isGrey(isGrey), _quoteModel(quote::CacheManager::shared().getQuoteModel(_symbol)) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const QPointer<TopStockInfo> self(this);
  _button = new ui::RefreshLoadingButton([self]() -> QCoro::Task<void> {
    if (self) co_await self->refresh();
  });
  // The window's refresh reaches the page while the header is shown.
  _refresh = new ui::RefreshContainer(
      _button,
      [self]() -> QCoro::Task<void> {
        if (self) co_await self->refresh();
      },
      std::nullopt, this);
  _types = new AssetTypes(_symbol, core::SymbolUtils::market(_symbol), QMargins(), _stockType, !_isGrey, this);

  if (_isGrey) {
    connect(&quote::GreyMarketQuoteProvider::shared(), &state::ChangeNotifier::changed, this, [this] { adoptGreyQuote(); });
    adoptGreyQuote();
  } else {
    ui::BatchAssetSubscribe::Params sub;
    sub.assets = QStringList{_symbol};
    sub.types = quote::quoteSubscribeCommands(_stockType);
    // Decided once placed and shown: a header built for a hidden page holds nothing.
    sub.isSubscribed = false;
    sub.onChanged = [self](const quote::Dispatcher&) {
      if (self) self->rebuild();
    };
    auto* holder = new QWidget;
    holder->setFixedSize(0, 0);
    _subscribe = new ui::BatchAssetSubscribe(holder, std::move(sub), this);
    _subscribe->setGeometry(0, 0, 0, 0);
    // HTTP answers of any screen update the cached quote in place.
    _changes = quote::CacheManager::shared().changedSymbols().listen([this](const QString& changed) {
      if (changed.compare(_symbol, Qt::CaseInsensitive) == 0) rebuild();
    });
  }
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    placeParts();
    update();
  });
  placeParts();
}

TopStockInfo::~TopStockInfo() = default;

QCoro::Task<void> TopStockInfo::refresh() {
  if (!_onRefresh) co_return;
  (void)co_await _onRefresh();
}

void TopStockInfo::rebuild() {
  ++_rebuilds;
  if (!_isGrey) _quoteModel = quote::CacheManager::shared().getQuoteModel(_symbol);
  // Most pushes change only the figures: the first row, with its badges and
  // button, is left as it is painted.
  if (titleText() == _paintedTitle) {
    // Pushes of figures the header does not show (volume, turnover, each
    // trade) leave the row as painted.
    const QString row = priceRowKey();
    if (row == _paintedRow) return;
    _paintedRow = row;
    update(priceRowRect());
    return;
  }
  placeParts();
  update();
}

QString TopStockInfo::priceRowKey() const {
  const quote::QuoteModel& m = *_quoteModel;
  return QuoteModelFieldDisplay::priceStr(m) + u'|' + QuoteModelFieldDisplay::changeStr(m) + u'|' +
         QuoteModelFieldDisplay::changeRateStr(m) + u'|' + statusText() + u'|' +
         QuoteModelFieldDisplay::getThemeColor(m, theme::AppTheme::of(this)).name(QColor::HexArgb);
}

QRect TopStockInfo::priceRowRect() const {
  const HeaderStyle st;
  const int top = static_cast<int>(st.topPadding + st.buttonBox);
  return {0, top, width(), height() - top};
}

void TopStockInfo::adoptGreyQuote() {
  const quote::GreyMarketQuote grey = quote::GreyMarketQuoteProvider::shared().states().quote(_symbol);
  _quoteModel = std::make_shared<quote::QuoteModel>(grey.getQuoteModel(_symbol));
  rebuild();
}

void TopStockInfo::applySubscribeFlag() {
  if (_subscribe) BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag);
}

QString TopStockInfo::titleText() const {
  const QString name = QuoteModelExt::getDisplayName(*_quoteModel, const_cast<TopStockInfo*>(this), false);
  return core::SymbolUtils::code(_symbol).toUpper() + u' ' + name;
}

QString TopStockInfo::statusText() const {
  if (_isGrey) return QStringLiteral("未上市");
  return quote::QuoteModelCValue::stockStatusText(*_quoteModel, l10n::L10n::of(this)) + u' ' +
         QuoteModelFieldDisplay::shortTime(*_quoteModel);
}

TopStockInfo::Layout TopStockInfo::layout() const {
  const HeaderStyle st = HeaderStyle::build(theme::AppTheme::of(this).color());
  const quote::QuoteModel& m = *_quoteModel;
  const QFont base = font();
  Layout out;
  out.changeColor = QuoteModelFieldDisplay::getThemeColor(m, theme::AppTheme::of(this));

  // First row: the title, cut to what the button and the badges leave.
  const qreal inner = std::max<qreal>(0, width() - 2 * st.horizontalPadding);
  const qreal badges = _types ? _types->sizeHint().width() : 0;
  const qreal titleRoom = std::max<qreal>(0, inner - st.buttonGap - st.buttonBox - st.badgeGap - badges);
  out.title = item(titleText(), sized(base, st.titleSize));
  if (out.title.rect.width() > titleRoom) {
    out.title.text = QFontMetricsF(out.title.font).elidedText(out.title.text, Qt::ElideRight, titleRoom);
    out.title.rect.setWidth(titleRoom);
  }
  out.title.rect.moveTopLeft({st.horizontalPadding, st.topPadding + (st.buttonBox - out.title.rect.height()) / 2});

  // Second row: status at the right, the price line scaled down into the rest.
  out.status = item(statusText(), sized(base, _isGrey ? st.greyStatusSize : st.statusSize));
  out.price = item(QuoteModelFieldDisplay::priceStr(m), sized(base, st.priceSize, st.priceWeight));
  out.change = item(QuoteModelFieldDisplay::changeStr(m), sized(base, st.changeSize, st.priceWeight));
  out.rate = item(QuoteModelFieldDisplay::changeRateStr(m), sized(base, st.changeSize, st.priceWeight));
  const std::optional<double> change = m.snapshot ? m.snapshot->change : std::nullopt;
  if (change && std::isfinite(*change) && *change != 0) {
    const QChar glyph(static_cast<char16_t>(*change > 0 ? kRiseArrowGlyph : kFallArrowGlyph));
    out.arrow = Item{glyph, QRectF(0, 0, st.arrowSize, st.arrowSize), theme::iconFont(st.arrowSize)};
  }
  const qreal line = out.price.rect.width() + st.priceGap + (out.arrow ? out.arrow->rect.width() : 0) +
                     out.change.rect.width() + st.changeGap + out.rate.rect.width() + st.rateGap;
  const qreal lineRoom = std::max<qreal>(0, inner - out.status.rect.width());
  out.scale = line > lineRoom && line > 0 ? lineRoom / line : 1;
  const qreal rowTop = st.topPadding + st.buttonBox + st.rowGap;
  const qreal rowHeight = out.price.rect.height() * out.scale;
  const qreal midY = rowTop + rowHeight / 2;
  qreal x = st.horizontalPadding;
  // `glyph`: a box of fixed size (the arrow) rather than measured text.
  const auto place = [&](Item& it, qreal after, std::optional<qreal> glyph = std::nullopt, qreal drop = 0) {
    it.font.setPixelSize(std::max(1, static_cast<int>(std::lround(it.font.pixelSize() * out.scale))));
    const QFontMetricsF fm(it.font);
    const qreal w = glyph ? *glyph * out.scale : fm.horizontalAdvance(it.text);
    const qreal h = glyph ? w : fm.height();
    it.rect = QRectF(x, midY - h / 2 + drop * out.scale, w, h);
    x += w + after * out.scale;
  };
  place(out.price, st.priceGap);
  if (out.arrow) place(*out.arrow, 0, st.arrowSize, st.arrowDrop);
  place(out.change, st.changeGap);
  place(out.rate, st.rateGap);
  out.status.rect.moveTopLeft({width() - st.horizontalPadding - out.status.rect.width(), midY - out.status.rect.height() / 2});
  return out;
}

void TopStockInfo::placeParts() {
  const HeaderStyle st;
  const Layout l = layout();
  _paintedTitle = titleText();
  const int buttonX = static_cast<int>(std::ceil(l.title.rect.right() + st.buttonGap));
  _refresh->setGeometry(buttonX, static_cast<int>(st.topPadding), static_cast<int>(st.buttonBox),
                        static_cast<int>(st.buttonBox));
  const QSize badges = _types->sizeHint();
  _types->setGeometry(buttonX + static_cast<int>(st.buttonBox + st.badgeGap),
                      static_cast<int>(st.topPadding + (st.buttonBox - badges.height()) / 2), badges.width(),
                      badges.height());
}

QSize TopStockInfo::sizeHint() const { return {360, kHeight}; }

bool TopStockInfo::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide) applySubscribeFlag();
  return QWidget::event(event);
}

void TopStockInfo::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeParts();
}

void TopStockInfo::paintEvent(QPaintEvent*) {
  const HeaderStyle st = HeaderStyle::build(theme::AppTheme::of(this).color());
  const Layout l = layout();
  _paintedRow = priceRowKey();
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), st.background);
  p.setFont(l.title.font);
  p.setPen(st.title);
  p.drawText(l.title.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, l.title.text);
  p.setPen(l.changeColor);
  for (const Item* it : {&l.price, &l.change, &l.rate}) {
    p.setFont(it->font);
    p.drawText(it->rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, it->text);
  }
  if (l.arrow) {
    theme::paintIconGlyph(p, l.arrow->rect, l.arrow->text.at(0).unicode(), l.arrow->rect.width(), l.changeColor);
  }
  p.setFont(l.status.font);
  p.setPen(_isGrey ? st.greyStatus : st.status);
  p.drawText(l.status.rect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, l.status.text);
}

}  // namespace qorvi::module::quotes
