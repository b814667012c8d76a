#include "app/module/utils/quotes/widgets/stock_real_time_info.h"

#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/realtime_info_style.h"
#include "async/spawn.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

using Style = theme::StockRealTimeInfoStyle;

QFont sized(const QFont& base, qreal pixels) {
  QFont f = base;
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  f.setWeight(static_cast<QFont::Weight>(Style{}.textWeight));
  return f;
}

// Shrinks a pixel at a time from `size` to at most `floor` until the text
// fits `maxWidth`; at the floor it is cut.
StockRealTimeInfo::Item shrinkToFit(const QString& text, const QFont& base, qreal size, qreal floor, qreal maxWidth) {
  QFont f = sized(base, size);
  qreal w = StockRealTimeInfo::calculateWidth(text, f);
  while (w > maxWidth && size - 1 >= floor) {
    size -= 1;
    f = sized(base, size);
    w = StockRealTimeInfo::calculateWidth(text, f);
  }
  StockRealTimeInfo::Item item{text, {}, f};
  if (w > maxWidth) item.text = QFontMetricsF(f).elidedText(text, Qt::ElideRight, maxWidth);
  item.rect.setSize({std::min(w, maxWidth), QFontMetricsF(f).height()});
  return item;
}

StockRealTimeInfo::Item plain(const QString& text, const QFont& base, qreal size,
                              std::optional<qreal> maxWidth = std::nullopt) {
  const QFont f = sized(base, size);
  const qreal w = StockRealTimeInfo::calculateWidth(text, f);
  StockRealTimeInfo::Item item{text, {}, f};
  if (maxWidth && w > *maxWidth) item.text = QFontMetricsF(f).elidedText(text, Qt::ElideRight, *maxWidth);
  item.rect.setSize({maxWidth ? std::min(w, *maxWidth) : w, QFontMetricsF(f).height()});
  return item;
}

double changeOf(const quote::QuoteModel& model) {
  const std::optional<double> change = model.snapshot ? model.snapshot->change : std::nullopt;
  return change && std::isfinite(*change) ? *change : 0;
}

// Places the price line from `x`, centred on `midY`: the price after
// `priceGap`, the arrow right after it, the change and the rate each after
// `gap`.
void placePriceLine(StockRealTimeInfo::Layout& out, qreal priceGap, qreal gap, qreal x, qreal midY) {
  const auto place = [&](StockRealTimeInfo::Item& it, qreal before) {
    x += before;
    it.rect.moveTopLeft({x, midY - it.rect.height() / 2});
    x += it.rect.width();
  };
  place(out.price, priceGap);
  if (out.arrow) place(*out.arrow, 0);
  place(out.change, gap);
  place(out.rate, gap);
}

QCoro::Task<void> refreshOf(QPointer<StockRealTimeInfo> header, QCoro::Task<void> (StockRealTimeInfo::*run)()) {
  if (header) co_await (header.data()->*run)();
}

}  // namespace

// The painted part, inside the refresh registration and the subscription.
class StockRealTimeInfo::Face final : public QWidget {
public:
  explicit Face(StockRealTimeInfo* owner) : _owner(owner) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  [[nodiscard]] QSize sizeHint() const override { return _owner->sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    _owner->paint(p, width());
  }

private:
  StockRealTimeInfo* _owner;
};

StockRealTimeInfo::StockRealTimeInfo(Params params, QWidget* parent)
    : QWidget(parent), _params(std::move(params)),
      _quote(quote::CacheManager::shared().getQuoteModel(_params.symbol)) {
  if (!_params.fetchQuote) {
    _params.fetchQuote = [](QString symbol) {
      return quote::QuoteFetchHandler::getStockQuoteRts(QStringList{std::move(symbol)});
    };
  }
  _face = new Face(this);
  const QPointer<StockRealTimeInfo> self(this);
  auto callback = [self]() { return refreshOf(self, &StockRealTimeInfo::onRefresh); };
  _refresh = new ui::RefreshContainer(_face, std::move(callback), _params.refreshGroup);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (_params.isGreyMarket) {
    layout->addWidget(_refresh);
    followGreyMarket();
  } else {
    ui::BatchAssetSubscribe::Params sub;
    sub.assets = QStringList{_params.symbol};
    sub.types = _commands();
    // Decided once it is placed and shown: a header made before it is put
    // into a hidden tab must not subscribe in between.
    sub.isSubscribed = false;
    sub.onChanged = [self](const quote::Dispatcher&) {
      if (self) self->markDirty();
    };
    _subscribe = new ui::BatchAssetSubscribe(_refresh, std::move(sub));
    layout->addWidget(_subscribe);
    // HTTP answers of any screen update the cached quote in place.
    _changes = quote::CacheManager::shared().changedSymbols().listen([this](const QString& changed) {
      if (changed.compare(_params.symbol, Qt::CaseInsensitive) == 0) markDirty();
    });
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(_face);
  async::spawn(refreshOf(self, &StockRealTimeInfo::updateStockInfo));
}

StockRealTimeInfo::~StockRealTimeInfo() = default;

void StockRealTimeInfo::setSymbol(const QString& symbol) {
  if (symbol == _params.symbol) return;
  _params.symbol = symbol;
  if (_subscribe) {
    ui::BatchAssetSubscribe::Params sub = _subscribe->params();
    sub.assets = QStringList{symbol};
    _subscribe->setParams(std::move(sub));
  }
  if (_params.isGreyMarket) adoptGreyQuote();
  async::spawn(refreshOf(QPointer<StockRealTimeInfo>(this), &StockRealTimeInfo::updateStockInfo));
}

QCoro::Task<void> StockRealTimeInfo::updateStockInfo() {
  // A grey-market header never takes the quote service's answer: it would
  // overwrite the grey quote with the listed security's.
  if (_params.isGreyMarket) {
    co_await refreshGreyQuote();
    co_return;
  }
  const QPointer<StockRealTimeInfo> self(this);
  const QString asked = _params.symbol;
  _quote = quote::CacheManager::shared().getQuoteModel(asked);
  markDirty();
  QCoro::Task<std::vector<quote::QuoteModelPtr>> fetching = _params.fetchQuote(asked);
  const std::vector<quote::QuoteModelPtr> answer = co_await std::move(fetching);
  if (!self || answer.empty() || !answer.front()) co_return;
  // An answer for a symbol shown before is dropped.
  if (answer.front()->symbol.toUpper() != _params.symbol.toUpper()) co_return;
  _quote = answer.front();
  applySubscription();
  markDirty();
}

QCoro::Task<void> StockRealTimeInfo::onRefresh() { return updateStockInfo(); }

void StockRealTimeInfo::followGreyMarket() {
  quote::GreyMarketQuoteProvider& provider = quote::GreyMarketQuoteProvider::shared();
  connect(&provider, &state::ChangeNotifier::changed, this, [this] { adoptGreyQuote(); });
  adoptGreyQuote();
}

void StockRealTimeInfo::adoptGreyQuote() {
  const quote::GreyMarketQuote grey = quote::GreyMarketQuoteProvider::shared().states().quote(_params.symbol);
  quote::QuoteModel model = grey.getQuoteModel(_params.symbol);
  // Into the symbol's cached quote, so every screen of the symbol reads it.
  const quote::QuoteModelPtr cached = quote::CacheManager::shared().getQuoteModel(_params.symbol);
  cached->snapshot = model.snapshot;
  if (model.name) cached->name = model.name;
  if (model.nameCn) cached->nameCn = model.nameCn;
  if (model.nameEn) cached->nameEn = model.nameEn;
  if (!cached->staticInfo) cached->staticInfo = model.staticInfo;
  _quote = cached;
  markDirty();
}

QCoro::Task<void> StockRealTimeInfo::refreshGreyQuote() {
  const QPointer<StockRealTimeInfo> self(this);
  QCoro::Task<quote::GreyResult> fetching = quote::GreyMarketQuoteProvider::shared().fetchGreyMarketQuote(_params.symbol);
  (void)co_await std::move(fetching);
  if (self) self->adoptGreyQuote();
}

std::vector<quote::MessageReqCmd> StockRealTimeInfo::_commands() const {
  using Cmd = quote::MessageReqCmd;
  const quote::QuoteModel& m = *_quote;
  if (quote::QuoteModelCValue::isWarrant(m)) return {Cmd::subscribeSnapshot, Cmd::subscribeWarrantQuote, Cmd::subscribeStockStatus};
  if (quote::QuoteModelCValue::isIndex(m) || quote::QuoteModelCValue::isPlate(m)) {
    return {Cmd::subscribeIndexQuote, Cmd::subscribeStockStatus};
  }
  return {Cmd::subscribeSnapshot, Cmd::subscribeExtendSnapshot, Cmd::subscribeStockStatus};
}

void StockRealTimeInfo::applySubscription() {
  if (!_subscribe) return;
  // The kind may only be known from the answer: the command set follows it.
  const std::vector<quote::MessageReqCmd> commands = _commands();
  if (commands != _subscribe->params().types) {
    ui::BatchAssetSubscribe::Params sub = _subscribe->params();
    sub.types = commands;
    _subscribe->setParams(std::move(sub));
  }
  BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag);
}

bool StockRealTimeInfo::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide) applySubscription();
  // Another window may have another frame clock.
  if (type == QEvent::ParentChange) _nextFrame.forgetClock();
  if (type == QEvent::Show && _dirty) {
    _dirty = false;
    updateGeometry();
  }
  return QWidget::event(event);
}

void StockRealTimeInfo::markDirty() {
  _dirty = true;
  _nextFrame.request();
}

void StockRealTimeInfo::onFrame() {
  if (!_dirty) return;
  _dirty = false;
  if (!_params.isVertical) {
    _face->update();
    return;  // a row: its height never changes
  }
  _face->updateGeometry();
  _face->update();
}

qreal StockRealTimeInfo::calculateWidth(const QString& text, const QFont& font) {
  return QFontMetricsF(font).horizontalAdvance(text);
}

StockRealTimeInfo::Layout StockRealTimeInfo::layoutFor(qreal width) const {
  const Style s = Style::build(theme::AppTheme::of(this).color());
  const quote::QuoteModel& m = *_quote;
  const QFont base = font();
  Layout out;
  out.color = QuoteModelFieldDisplay::getThemeColor(m, theme::AppTheme::of(this));
  const double change = changeOf(m);
  const QString name = QuoteModelExt::getDisplayName(m, const_cast<StockRealTimeInfo*>(this), false);
  const QString price = QuoteModelFieldDisplay::priceStr(m);
  const QString changeText = QuoteModelFieldDisplay::changeStr(m);
  const QString rate = QuoteModelFieldDisplay::changeRateStr(m);
  if (change != 0) {
    const QChar glyph = QChar(static_cast<char16_t>(change > 0 ? kRiseArrowGlyph : kFallArrowGlyph));
    out.arrow = Item{glyph, QRectF(0, 0, s.arrowSize, s.arrowSize), theme::iconFont(s.arrowSize)};
  }

  if (_params.isVertical) {
    out.price = shrinkToFit(price, base, s.priceSize, s.priceMinSize, s.priceMaxWidth);
    out.change = plain(changeText, base, s.changeSize, s.changeMaxWidth);
    out.rate = shrinkToFit(rate, base, s.changeSize, s.rateMinSize, s.rateMaxWidth);
    Item nameItem = plain(name, base, s.nameSize);
    nameItem.text = QFontMetricsF(nameItem.font).elidedText(name, Qt::ElideRight, std::max<qreal>(0, width));
    nameItem.rect = QRectF(0, s.topGap, std::min(nameItem.rect.width(), std::max<qreal>(0, width)), nameItem.rect.height());
    const qreal lineTop = nameItem.rect.bottom() + s.nameGap;
    qreal lineHeight = std::max(out.price.rect.height(), out.change.rect.height());
    if (out.arrow) lineHeight = std::max(lineHeight, out.arrow->rect.height());
    placePriceLine(out, 0, s.itemGap, 0, lineTop + lineHeight / 2);
    out.name = nameItem;
    out.size = QSizeF(width, lineTop + lineHeight);
    return out;
  }

  out.price = plain(price, base, s.priceSize);
  out.change = plain(changeText, base, s.changeSize);
  out.rate = plain(rate, base, s.changeSize);
  if (!(width > 0)) return out;  // no room: nothing shows
  const QFont nameFont = sized(base, s.nameSize);
  qreal nameWidth = calculateWidth(name, nameFont) + s.nameReserve;
  const qreal lineWidth = out.price.rect.width() + out.rate.rect.width() + out.change.rect.width() + s.priceLineReserve;
  // A price line wider than the room leaves the name nothing, never less.
  if (nameWidth + lineWidth > width) nameWidth = std::max<qreal>(0, width - lineWidth);
  qreal rowHeight = std::max({QFontMetricsF(nameFont).height(), out.price.rect.height(), out.change.rect.height()});
  if (out.arrow) rowHeight = std::max(rowHeight, out.arrow->rect.height());
  const qreal midY = std::max<qreal>(rowHeight, height()) / 2;
  Item nameItem{QFontMetricsF(nameFont).elidedText(name, Qt::ElideRight, nameWidth), {}, nameFont};
  nameItem.rect = QRectF(0, midY - QFontMetricsF(nameFont).height() / 2, nameWidth, QFontMetricsF(nameFont).height());
  out.name = nameItem;
  placePriceLine(out, s.itemGap, s.itemGap, nameWidth, midY);
  out.size = QSizeF(width, rowHeight);
  return out;
}

QSize StockRealTimeInfo::sizeHint() const {
  const Style s;
  if (_params.isVertical) {
    const Layout l = layoutFor(s.priceMaxWidth + s.changeMaxWidth + s.rateMaxWidth + 2 * s.itemGap + s.arrowSize);
    return QSize(static_cast<int>(std::ceil(l.rate.rect.right())), static_cast<int>(std::ceil(l.size.height())));
  }
  const Layout l = layoutFor(QWIDGETSIZE_MAX);
  return QSize(static_cast<int>(std::ceil(l.rate.rect.right())), static_cast<int>(std::ceil(l.size.height())));
}

QSize StockRealTimeInfo::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void StockRealTimeInfo::paint(QPainter& p, qreal width) const {
  const Layout l = layoutFor(width);
  if (!l.name) return;
  const Style s = Style::build(theme::AppTheme::of(this).color());
  p.setRenderHint(QPainter::TextAntialiasing);
  if (l.name->rect.width() > 0) {
    p.setFont(l.name->font);
    p.setPen(s.name);
    p.drawText(l.name->rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, l.name->text);
  }
  p.setPen(l.color);
  for (const Item* it : {&l.price, &l.change, &l.rate}) {
    p.setFont(it->font);
    p.drawText(it->rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, it->text);
  }
  if (l.arrow) {
    const char32_t glyph = l.arrow->text.at(0).unicode();
    theme::paintIconGlyph(p, l.arrow->rect, glyph, s.arrowSize, l.color);
  }
}

}  // namespace qorvi::module::quotes
