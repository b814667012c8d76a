#include "app/module/quotes/pages/kline_detail/kline_header.h"

#include "app/core/utils/symbol_utils.h"
#include "app/core/window/screen_adapter.h"
#include "app/module/env_types/environment_data.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/text/stock_tag.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/kline_detail_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

constexpr char32_t kHeaderListGlyph = 58896;
constexpr char32_t kHeaderCloseGlyph = 58892;

using HeaderField = QuoteSnapshotField;
namespace HeaderDisplay = QuoteModelFieldDisplay;

QFont headerFont(const QWidget* w, qreal size, int weight = QFont::Normal) {
  QFont f = w->font();
  f.setPixelSize(std::max(1, static_cast<int>(std::floor(size))));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

theme::KLineHeaderStyle headerStyleOf(const QWidget* w) { return theme::KLineDetailStyles::of(w).header; }

double headerWidthFactor(const QWidget* w) {
  const core::ScreenAdapter* adapter = core::ScreenAdapter::of(w);
  return adapter ? adapter->scaleWidth() : 1.0;
}

// The market tag's box at the left of `line`.
QRectF paintHeaderTag(QPainter& p, const QWidget* w, QPointF at, qreal lineHeight, quote::MarketType market) {
  const ui::StockTagLook look = ui::stockTagLook(market);
  if (look.text.isEmpty()) return {at, QSizeF(0, 0)};
  const QFont f = headerFont(w, 8, QFont::Medium);
  const qreal width = QFontMetricsF(f).horizontalAdvance(look.text) + 4;
  const qreal height = 11;
  const QRectF box(at.x(), at.y() + (lineHeight - height) / 2, width, height);
  p.setPen(Qt::NoPen);
  p.setBrush(look.background);
  p.drawRoundedRect(box, 1, 1);
  p.setFont(f);
  p.setPen(theme::AppTheme::of(w).color().contentBackground);
  p.drawText(box, Qt::AlignCenter, look.text);
  return box;
}

}  // namespace

// ---- data area -------------------------------------------------------------

KLineHeaderDataArea::KLineHeaderDataArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("kline_header_data_area"));
  theme::AppTheme::repaintOnChange(this);
}

void KLineHeaderDataArea::setItems(const std::vector<QuoteSnapshotFiedItem>& items) {
  _items.clear();
  _items.reserve(items.size());
  for (const QuoteSnapshotFiedItem& item : items) {
    _items.push_back({AssetDashboardItem::labelText(item.field), item.value(), item.valueType});
  }
  updateGeometry();
  update();
}

std::vector<std::vector<KLineHeaderDataAreaItem>> KLineHeaderDataArea::split(
    const std::vector<KLineHeaderDataAreaItem>& items) {
  std::vector<std::vector<KLineHeaderDataAreaItem>> columns;
  for (std::size_t i = 0; i < items.size(); i += 2) {
    columns.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(i),
                         items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), i + 2)));
  }
  return columns;
}

QSize KLineHeaderDataArea::sizeHint() const {
  const theme::KLineHeaderStyle st = headerStyleOf(this);
  const QFontMetricsF label(headerFont(this, st.dataPixelSize));
  const QFontMetricsF value(headerFont(this, st.dataPixelSize, st.valueWeight));
  qreal width = 0;
  const auto columns = split(_items);
  for (const auto& column : columns) {
    qreal labelWidth = 0, valueWidth = 0;
    for (const auto& item : column) {
      labelWidth = std::max(labelWidth, label.horizontalAdvance(item.label));
      valueWidth = std::max(valueWidth, value.horizontalAdvance(item.value));
    }
    width += labelWidth + st.labelValueGap + valueWidth;
  }
  if (columns.size() > 1) width += (columns.size() - 1) * st.columnGap * headerWidthFactor(this);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(value.height() * 2 + st.pairGap))};
}

void KLineHeaderDataArea::paintEvent(QPaintEvent*) {
  const theme::KLineHeaderStyle st = headerStyleOf(this);
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QPainter p(this);
  const QFont labelFont = headerFont(this, st.dataPixelSize);
  const QFont valueFont = headerFont(this, st.dataPixelSize, st.valueWeight);
  const QFontMetricsF label(labelFont);
  const QFontMetricsF value(valueFont);
  const qreal line = value.height();
  qreal x = 0;
  for (const auto& column : split(_items)) {
    qreal labelWidth = 0, valueWidth = 0;
    for (const auto& item : column) {
      labelWidth = std::max(labelWidth, label.horizontalAdvance(item.label));
      valueWidth = std::max(valueWidth, value.horizontalAdvance(item.value));
    }
    // Bottom-aligned: a lone figure stands on the second line.
    qreal y = height() - line * static_cast<qreal>(column.size()) - st.pairGap * static_cast<qreal>(column.size() - 1);
    for (const auto& item : column) {
      p.setFont(labelFont);
      p.setPen(st.labelFg);
      p.drawText(QRectF(x, y, labelWidth, line), Qt::AlignLeft | Qt::AlignVCenter, item.label);
      p.setFont(valueFont);
      p.setPen(item.valueType ? ValueTypeColor::color(*item.valueType, t) : st.valueFg);
      p.drawText(QRectF(x + labelWidth + st.labelValueGap, y, valueWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                 item.value);
      y += line + st.pairGap;
    }
    x += labelWidth + st.labelValueGap + valueWidth + st.columnGap * headerWidthFactor(this);
  }
}

// ---- header ----------------------------------------------------------------

KLineHeader::KLineHeader(QString assetId, quote::AssetTargetType targetType, std::function<void()> closeAction,
                         std::function<void()> titleAction, QWidget* parent)
    : QWidget(parent),
      _assetId(std::move(assetId)),
      _targetType(targetType),
      _closeAction(std::move(closeAction)),
      _titleAction(std::move(titleAction)) {
  setObjectName(QStringLiteral("kline_header"));
  setFixedHeight(static_cast<int>(headerStyleOf(this).height));
  for (HeaderField field : {HeaderField::high, HeaderField::low, HeaderField::open, HeaderField::preClose, HeaderField::volume, HeaderField::amount}) {
    QuoteSnapshotFiedItem item;
    item.field = field;
    _itemModels.push_back(item);
  }
  _dataArea = new KLineHeaderDataArea(this);
  ui::BatchAssetSubscribe::Params params;
  params.assets = QStringList{_assetId};
  params.types = commands(_targetType);
  params.isSubscribed = false;
  QPointer<KLineHeader> self(this);
  params.onChanged = [self](const quote::Dispatcher& push) {
    if (self) self->onPush(push);
  };
  _subscribe = new ui::BatchAssetSubscribe(nullptr, std::move(params), this);
  _subscribe->setFixedSize(0, 0);
  theme::AppTheme::repaintOnChange(this);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] {
    updateItems();
    rebuild();
  });
  updateItems();
  rebuild();
}

KLineHeader::~KLineHeader() = default;

std::vector<quote::MessageReqCmd> KLineHeader::commands(quote::AssetTargetType targetType) {
  using C = quote::MessageReqCmd;
  if (targetType == quote::AssetTargetType::INDEX || targetType == quote::AssetTargetType::plate) {
    return {C::subscribeIndexQuote, C::subscribeStockStatus};
  }
  return {C::subscribeSnapshot, C::subscribeStockStatus};
}

void KLineHeader::updateItems() {
  const quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(_assetId);
  for (QuoteSnapshotFiedItem& item : _itemModels) item.update(*m, _targetType, this);
  ++_itemUpdates;
}

void KLineHeader::rebuild() {
  ++_rebuilds;
  _dataArea->setItems(_itemModels);
  place();
  update();
}

void KLineHeader::onPush(const quote::Dispatcher& push) {
  if (push.symbol.compare(_assetId, Qt::CaseInsensitive) != 0) return;
  if (push.cmd != quote::MessageRespCmd::stockStatus) updateItems();
  rebuild();
}

bool KLineHeader::hasAssetList() const {
  const std::optional<QStringList> list = env_types::assetList(this);
  return list && !list->isEmpty();
}

QString KLineHeader::titleText() const {
  const quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(_assetId);
  return quote::QuoteModelCValue::assetCode(*m) + QLatin1Char(' ') +
         QuoteModelExt::getDisplayName(*m, const_cast<KLineHeader*>(this), false);
}

QRectF KLineHeader::titleRect() const {
  const theme::KLineHeaderStyle st = headerStyleOf(this);
  const qreal glyph = hasAssetList() ? st.listGlyphSize + st.listGlyphGap : 0;
  return {0, 0, glyph + st.titleMaxWidth + 24, static_cast<qreal>(height())};
}

QRectF KLineHeader::closeRect() const {
  const theme::KLineHeaderStyle st = headerStyleOf(this);
  return {width() - st.closeSize, (height() - st.closeSize) / 2, st.closeSize, st.closeSize};
}

qreal KLineHeader::priceBlockWidth() const {
  const theme::KLineHeaderStyle st = headerStyleOf(this);
  const quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(_assetId);
  const qreal price = QFontMetricsF(headerFont(this, st.pricePixelSize, QFont::Medium)).horizontalAdvance(HeaderDisplay::priceStr(*m));
  const QFontMetricsF small(headerFont(this, st.changePixelSize));
  const qreal change = small.horizontalAdvance(HeaderDisplay::changeStr(*m)) + st.changeGap +
                       small.horizontalAdvance(HeaderDisplay::changeRateStr(*m));
  return std::ceil(std::max(price, change));
}

void KLineHeader::place() {
  const theme::KLineHeaderStyle st = headerStyleOf(this);
  const qreal left = titleRect().right() + st.blockGap + priceBlockWidth() + st.blockGap;
  const qreal right = closeRect().left() - st.blockGap;
  const QSize hint = _dataArea->sizeHint();
  const qreal h = std::min<qreal>(height(), hint.height());
  _dataArea->setGeometry(QRectF(left, (height() - h) / 2, std::max<qreal>(0, right - left), h).toRect());
}

void KLineHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void KLineHeader::paintEvent(QPaintEvent*) {
  const theme::KLineHeaderStyle st = headerStyleOf(this);
  const theme::AppTheme& t = theme::AppTheme::of(this);
  const quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(_assetId);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF title = titleRect();
  qreal x = title.left();
  if (hasAssetList()) {
    theme::paintIconGlyph(p, QRectF(x, 0, st.listGlyphSize, height()), kHeaderListGlyph, st.listGlyphSize, st.glyphFg);
    x += st.listGlyphSize + st.listGlyphGap;
  }
  // Title line: the name shrinks from 15 to 10 points to stay within 150.
  const QString text = titleText();
  QFont titleFont = headerFont(this, st.titlePixelSize, QFont::Bold);
  for (int size = st.titlePixelSize; size >= st.titleMinPixelSize; --size) {
    titleFont = headerFont(this, size, QFont::Bold);
    if (QFontMetricsF(titleFont).horizontalAdvance(text) <= st.titleMaxWidth) break;
  }
  const QFontMetricsF titleMetrics(titleFont);
  const qreal titleLine = titleMetrics.height();
  const QFont subFont = headerFont(this, st.subPixelSize);
  const qreal subLine = QFontMetricsF(subFont).height();
  const qreal top = (height() - titleLine - subLine - 2) / 2;
  const QRectF tag = paintHeaderTag(p, this, QPointF(x, top), titleLine, quote::QuoteModelCValue::market(*m));
  const qreal textLeft = tag.width() > 0 ? tag.right() + st.tagGap : x;
  p.setFont(titleFont);
  p.setPen(st.titleFg);
  p.drawText(QRectF(textLeft, top, st.titleMaxWidth, titleLine), Qt::AlignLeft | Qt::AlignVCenter,
             titleMetrics.elidedText(text, Qt::ElideRight, st.titleMaxWidth));
  p.setFont(subFont);
  p.setPen(st.subFg);
  const QString sub = quote::QuoteModelCValue::stockStatusText(*m, l10n::L10n{}) + QLatin1Char(' ') +
                      HeaderDisplay::shortTime(*m);
  p.drawText(QRectF(x, top + titleLine + 2, title.right() - x, subLine), Qt::AlignLeft | Qt::AlignVCenter, sub);

  // Price block, right-aligned in its column.
  const QColor color = HeaderDisplay::getThemeColor(*m, t);
  const qreal priceWidth = priceBlockWidth();
  const QRectF priceBox(title.right() + st.blockGap, 0, priceWidth, height());
  const QFont priceFont = headerFont(this, st.pricePixelSize, QFont::Medium);
  const qreal priceLine = QFontMetricsF(priceFont).height();
  const qreal priceTop = (height() - priceLine - subLine - 2) / 2;
  p.setPen(color);
  p.setFont(priceFont);
  p.drawText(QRectF(priceBox.left(), priceTop, priceWidth, priceLine), Qt::AlignRight | Qt::AlignVCenter,
             HeaderDisplay::priceStr(*m));
  p.setFont(headerFont(this, st.changePixelSize));
  p.drawText(QRectF(priceBox.left(), priceTop + priceLine + 2, priceWidth, subLine), Qt::AlignRight | Qt::AlignVCenter,
             HeaderDisplay::changeStr(*m) + QStringLiteral("  ") + HeaderDisplay::changeRateStr(*m));

  theme::paintIconGlyph(p, closeRect(), kHeaderCloseGlyph, st.closeGlyphSize, st.glyphFg);
}

void KLineHeader::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF at = event->position();
  if (closeRect().contains(at)) {
    if (_closeAction) _closeAction();
    return;
  }
  if (titleRect().contains(at) && hasAssetList() && _titleAction) _titleAction();
}

bool KLineHeader::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide) {
    BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag);
  }
  return QWidget::event(event);
}

}  // namespace qorvi::module::quotes
