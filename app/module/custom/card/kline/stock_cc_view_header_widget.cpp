#include "app/module/custom/card/kline/stock_cc_view_header_widget.h"

#include "app/module/custom/card/kline/asset_quote_info.h"
#include "app/module/custom/card/kline/kline_cc_view_model.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/kline_card_style.h"
#include "app_theme/svg_icon.h"
#include "async/spawn.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::custom {

namespace {

const QString kStarFollowed = QStringLiteral("assets/icons/zixuan.svg");
const QString kStarNotFollowed = QStringLiteral("assets/icons/zixuan_n.svg");

StockCCViewHeaderWidget::Item headerTextItem(const QString& text, const QFont& base, int pixels, int weight) {
  QFont f = base;
  f.setPixelSize(pixels);
  f.setWeight(static_cast<QFont::Weight>(weight));
  const QFontMetricsF m(f);
  return {text, QRectF(0, 0, m.horizontalAdvance(text), m.height()), f};
}

double headerChangeOf(const quote::QuoteModel& model) {
  const std::optional<double> change = model.snapshot ? model.snapshot->change : std::nullopt;
  return change && std::isfinite(*change) ? *change : 0;
}

}  // namespace

StockCCViewHeaderWidget::StockCCViewHeaderWidget(QString symbol, core::AssetTargetType targetType,
                                                 KLineCCViewModel& viewModel, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _targetType(targetType), _viewModel(&viewModel),
      _quote(quote::CacheManager::shared().getQuoteModel(_symbol)) {
  setObjectName(QStringLiteral("StockCCViewHeaderWidget"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMouseTracking(true);
  ui::BatchAssetSubscribe::Params params;
  params.assets = QStringList{_symbol};
  params.types = AssetQuoteInfo::commands(_targetType);
  params.isSubscribed = false;
  const QPointer<StockCCViewHeaderWidget> self(this);
  params.onChanged = [self](const quote::Dispatcher&) {
    if (self) self->markDirty();
  };
  _subscribe = new ui::BatchAssetSubscribe(nullptr, std::move(params), this);
  _subscribe->setFixedSize(0, 0);
  _cacheChanges = quote::CacheManager::shared().changedSymbols().listen([this](const QString& changed) {
    if (changed.compare(_symbol, Qt::CaseInsensitive) == 0) markDirty();
  });
  // The star follows the watchlist and the card's own changes.
  watchlist::WatchlistManager::shared().listen(this, [this] { markDirty(); });
  viewModel.listen(this, [this] { markDirty(); });
  theme::AppTheme::repaintOnChange(this);
}

StockCCViewHeaderWidget::~StockCCViewHeaderWidget() = default;

void StockCCViewHeaderWidget::setSecurity(QString symbol, core::AssetTargetType targetType) {
  if (symbol == _symbol && targetType == _targetType) return;
  _symbol = std::move(symbol);
  _targetType = targetType;
  _quote = quote::CacheManager::shared().getQuoteModel(_symbol);
  ui::BatchAssetSubscribe::Params params = _subscribe->params();
  params.assets = QStringList{_symbol};
  params.types = AssetQuoteInfo::commands(_targetType);
  _subscribe->setParams(std::move(params));
  _dirty = false;
  // In the same frame as the rest of the card.
  update();
}

QString StockCCViewHeaderWidget::starPath() const {
  return _viewModel && _viewModel->isFollow() ? kStarFollowed : kStarNotFollowed;
}

StockCCViewHeaderWidget::Layout StockCCViewHeaderWidget::layoutFor(qreal width) const {
  const theme::KLineCardHeaderStyle s = theme::KLineCardStyles::of(this).header;
  const quote::QuoteModel& m = *_quote;
  Layout out;
  out.color = quotes::QuoteModelFieldDisplay::getThemeColor(m, theme::AppTheme::of(this));
  const QFont base = font();
  out.price = headerTextItem(quotes::QuoteModelFieldDisplay::priceStr(m), base, s.pricePixelSize, s.textWeight);
  out.change = headerTextItem(quotes::QuoteModelFieldDisplay::changeStr(m), base, s.changePixelSize, s.textWeight);
  out.rate = headerTextItem(quotes::QuoteModelFieldDisplay::changeRateStr(m), base, s.changePixelSize, s.textWeight);
  const double change = headerChangeOf(m);
  if (change != 0) {
    const QChar glyph(static_cast<char16_t>(change > 0 ? quotes::kRiseArrowGlyph : quotes::kFallArrowGlyph));
    out.arrow = Item{glyph, QRectF(0, 0, s.arrowSize, s.arrowSize), theme::iconFont(s.arrowSize)};
  }
  out.rowHeight = std::max({out.price.rect.height(), out.change.rect.height(), s.starSize});
  const qreal mid = out.rowHeight / 2;
  qreal x = 0;
  const auto place = [&](Item& it, qreal before) {
    x += before;
    it.rect.moveTopLeft({x, mid - it.rect.height() / 2});
    x += it.rect.width();
  };
  place(out.price, 0);
  if (out.arrow) place(*out.arrow, s.itemGap);
  place(out.change, s.itemGap);
  place(out.rate, s.itemGap);
  const qreal natural = x + s.trailingGap;
  const qreal room = std::max<qreal>(0, width - s.paddingLeft - s.paddingRight - s.starGap - s.starSize);
  out.scale = natural > room && natural > 0 ? room / natural : 1;
  out.origin = QPointF(s.paddingLeft, s.paddingTop);
  out.star = QRectF(std::max<qreal>(s.paddingLeft, width - s.paddingRight - s.starSize),
                    s.paddingTop + mid - s.starSize / 2, s.starSize, s.starSize);
  out.followed = _viewModel && _viewModel->isFollow();
  return out;
}

QSize StockCCViewHeaderWidget::sizeHint() const {
  const theme::KLineCardHeaderStyle s;
  const Layout l = layoutFor(QWIDGETSIZE_MAX);
  return {static_cast<int>(s.paddingLeft + s.paddingRight + s.starSize + s.starGap),
          static_cast<int>(std::ceil(s.paddingTop + l.rowHeight))};
}

QSize StockCCViewHeaderWidget::minimumSizeHint() const { return {0, sizeHint().height()}; }

void StockCCViewHeaderWidget::markDirty() {
  _dirty = true;
  _nextFrame.request();
}

void StockCCViewHeaderWidget::onFrame() {
  if (!_dirty) return;
  _dirty = false;
  update();
}

void StockCCViewHeaderWidget::paintEvent(QPaintEvent*) {
  ++_paints;
  _dirty = false;
  const Layout l = layoutFor(width());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.save();
  p.translate(l.origin);
  p.scale(l.scale, l.scale);
  p.setPen(l.color);
  for (const Item* it : {&l.price, &l.change, &l.rate}) {
    p.setFont(it->font);
    p.drawText(it->rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, it->text);
  }
  if (l.arrow) {
    theme::paintIconGlyph(p, l.arrow->rect, l.arrow->text.at(0).unicode(), l.arrow->rect.height(), l.color);
  }
  p.restore();
  // An invalid colour keeps the picture's own colours.
  theme::paintTintedSvg(p, l.star, l.followed ? kStarFollowed : kStarNotFollowed, QColor());
}

void StockCCViewHeaderWidget::mouseMoveEvent(QMouseEvent* event) {
  setCursor(starRect().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void StockCCViewHeaderWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && _viewModel && starRect().contains(event->position())) {
    async::spawn(_viewModel->triggerWatchStatus(this));
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

bool StockCCViewHeaderWidget::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide) {
    quotes::BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag);
  }
  if (type == QEvent::ParentChange) _nextFrame.forgetClock();
  return QWidget::event(event);
}

}  // namespace qorvi::module::custom
