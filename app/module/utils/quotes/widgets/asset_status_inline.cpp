#include "app/module/utils/quotes/widgets/asset_status_inline.h"

#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/painting/arrow.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/watchers/inherited_visibility.h"
#include "app_theme/app_theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::quotes {

namespace {

constexpr qreal kTextSize = 12;
constexpr int kTextWeight = 500;
constexpr qreal kGapAfterPrice = 6;
constexpr qreal kGapAfterChange = 6;
constexpr qreal kGapBeforeArrow = 4;
constexpr qreal kArrowHeight = 10;

QFont textFont(const QWidget* w) {
  QFont f = w->font();
  f.setPixelSize(static_cast<int>(kTextSize));
  f.setWeight(static_cast<QFont::Weight>(kTextWeight));
  return f;
}

using painting::paintArrow;

}  // namespace

AssetStatusInline::AssetStatusInline(QString symbol, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)) {
  ui::BatchAssetSubscribe::Params params;
  params.assets = QStringList{_symbol};
  params.types = {quote::MessageReqCmd::subscribeSnapshot};
  // Decided once it is placed and shown: a line made before it is put into a
  // hidden tab must not subscribe in between.
  params.isSubscribed = false;
  QPointer<AssetStatusInline> self(this);
  params.onChanged = [self](const quote::Dispatcher&) {
    if (self) self->markDirty();
  };
  _subscribe = new ui::BatchAssetSubscribe(nullptr, std::move(params), this);
  _subscribe->setFixedSize(0, 0);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

AssetStatusInline::~AssetStatusInline() = default;

void AssetStatusInline::markDirty() {
  _dirty = true;
  _nextFrame.request();
}

void AssetStatusInline::onFrame() {
  if (!_dirty) return;
  _dirty = false;
  updateGeometry();
  update();
}

bool AssetStatusInline::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide) applySubscribeFlag();
  // Another window may have another frame clock (and the old one may go with
  // its window): the next push takes the clock of the window it is in then.
  if (type == QEvent::ParentChange) _nextFrame.forgetClock();
  if (type == QEvent::Show && _dirty) {
    // What came while hidden: measured again now (showing paints anyway).
    _dirty = false;
    updateGeometry();
  }
  return QWidget::event(event);
}

void AssetStatusInline::applySubscribeFlag() { BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag); }

QStringList AssetStatusInline::texts() const {
  const quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(_symbol);
  return {QuoteModelFieldDisplay::priceStr(*m), QuoteModelFieldDisplay::changeStr(*m),
          QuoteModelFieldDisplay::changeRateStr(*m)};
}

QSize AssetStatusInline::sizeHint() const {
  const quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(_symbol);
  const QStringList t = texts();
  const QFontMetricsF fm(textFont(this));
  qreal w = fm.horizontalAdvance(t[0]) + kGapAfterPrice + fm.horizontalAdvance(t[1]) + kGapAfterChange +
            fm.horizontalAdvance(t[2]);
  if (QuoteModelFieldDisplay::inlineStatusSvgPath(*m)) w += kGapBeforeArrow + kArrowHeight * 0.8;
  return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(std::max(fm.height(), kArrowHeight))));
}

void AssetStatusInline::paintEvent(QPaintEvent*) {
  const quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(_symbol);
  const QColor color = QuoteModelFieldDisplay::getThemeColor(*m, theme::AppTheme::of(this));
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFont font = textFont(this);
  p.setFont(font);
  p.setPen(color);
  const QFontMetricsF fm(font);
  const QStringList t = texts();
  const qreal gaps[] = {kGapAfterPrice, kGapAfterChange, kGapBeforeArrow};
  qreal x = 0;
  for (int i = 0; i < 3; ++i) {
    const qreal w = fm.horizontalAdvance(t[i]);
    p.drawText(QRectF(x, 0, w, height()), Qt::AlignLeft | Qt::AlignVCenter, t[i]);
    x += w + gaps[i];
  }
  if (const std::optional<QString> path = QuoteModelFieldDisplay::inlineStatusSvgPath(*m)) {
    const QRectF box(x, (height() - kArrowHeight) / 2, kArrowHeight * 0.8, kArrowHeight);
    paintArrow(p, box, *path == kPriceRiseSvg, color);
  }
}

}  // namespace qorvi::module::quotes
