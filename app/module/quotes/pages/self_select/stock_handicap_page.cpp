#include "app/module/quotes/pages/self_select/stock_handicap_page.h"

#include "app/module/quotes/pages/self_select/ticks_detail_page.h"
#include "app/module/quotes/pages/self_select/trade_statistics_page.h"
#include "app/module/utils/finance/custom_segment.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/stock_handicap_style.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

namespace {

QFont handicapFont(const QWidget* w, int pixelSize, int weight) {
  QFont f = w->font();
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

}  // namespace

StockHandicapInfo::StockHandicapInfo(StockHandicapViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("stockHandicapInfo"));
  theme::AppTheme::repaintOnChange(this);
}

QStringList StockHandicapInfo::texts() const {
  const auto& q = _model.quoteModel();
  if (!q) return {};
  return {QuoteModelExt::getDisplayName(*q, const_cast<StockHandicapInfo*>(this), false),
          QuoteModelFieldDisplay::priceStr(*q), QuoteModelFieldDisplay::changeStr(*q),
          QuoteModelFieldDisplay::changeRateStr(*q)};
}

char32_t StockHandicapInfo::arrow() const {
  const auto& q = _model.quoteModel();
  if (!q || !q->snapshot) return 0;
  const double change = q->snapshot->change.value_or(0.0);
  if (change == 0) return 0;
  return change > 0 ? theme::glyph::riseArrow : theme::glyph::fallArrow;
}

QColor StockHandicapInfo::themeColor() const {
  const auto& q = _model.quoteModel();
  if (!q) return theme::AppTheme::of(this).color().flat;
  return QuoteModelFieldDisplay::getThemeColor(*q, theme::AppTheme::of(this));
}

QSize StockHandicapInfo::sizeHint() const {
  const theme::StockHandicapHeaderStyle s = theme::StockHandicapStyles::of(this).header;
  return {400, static_cast<int>(std::ceil(QFontMetricsF(handicapFont(this, s.pixelSize, s.figureWeight)).height())) +
                   s.arrowDrop};
}

void StockHandicapInfo::paintEvent(QPaintEvent*) {
  const QStringList t = texts();
  if (t.isEmpty()) return;
  QPainter p(this);
  const theme::StockHandicapHeaderStyle s = theme::StockHandicapStyles::of(this).header;
  const QColor tint = themeColor();
  qreal x = 0;
  const qreal h = height();
  auto draw = [&](const QString& text, int weight, const QColor& color) {
    const QFont f = handicapFont(this, s.pixelSize, weight);
    p.setFont(f);
    p.setPen(color);
    const qreal w = QFontMetricsF(f).horizontalAdvance(text);
    p.drawText(QRectF(x, 0, w + 1, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    x += w;
  };
  draw(t[0], s.nameWeight, s.nameFg);
  x += s.nameGap;
  draw(t[1], s.figureWeight, tint);
  if (const char32_t glyph = arrow()) {
    theme::paintIconGlyph(p, QRectF(x, s.arrowDrop, s.pixelSize, h), glyph, s.pixelSize, tint);
    x += s.pixelSize;
  }
  x += s.changeGap;
  draw(t[2], s.figureWeight, tint);
  x += s.changeGap;
  draw(t[3], s.figureWeight, tint);
}

StockHandicapPage::StockHandicapPage(StockHandicapViewModel& model, QWidget* parent, ticks::TradeListFetch fetch)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("stockHandicapPage"));
  auto* column = new QVBoxLayout(this);
  const theme::StockHandicapHeaderStyle s = theme::StockHandicapStyles::of(this).header;
  column->setContentsMargins(s.side, s.top, s.side, s.side);
  column->setSpacing(0);
  auto* header = new QHBoxLayout();
  header->setContentsMargins(0, 0, 0, 0);
  _info = new StockHandicapInfo(model);
  ui::BatchAssetSubscribe::Params params;
  _subscribe = new ui::BatchAssetSubscribe(_info, params);
  header->addWidget(_subscribe, 1);
  const l10n::L10n& t = l10n::L10n::of(this);
  _segment = new finance::CustomSegment({t.marketTab_weaves_the_detail(), t.marketTab_deal_statistical()},
                                        model.selectIndex(), [this](int index) {
                                          _model.setSelectIndex(index);
                                        });
  _segment->setObjectName(QStringLiteral("stockHandicapSegment"));
  _segment->setFixedSize(kSegmentSize);
  header->addWidget(_segment, 0, Qt::AlignRight | Qt::AlignVCenter);
  column->addLayout(header);
  _pages = new QStackedWidget(this);
  _ticks = new TicksDetailContainer(model.symbol(), &model, nullptr, std::move(fetch));
  _pages->addWidget(_ticks);
  column->addWidget(_pages, 1);
  connect(&model, &StockHandicapViewModel::changed, this, [this] { sync(); });
  sync();
}

int StockHandicapPage::currentPage() const { return _pages ? _pages->currentIndex() : 0; }

void StockHandicapPage::showPage(int index) {
  if (index == 1 && !_statistics) {
    // Made when first shown; kept while the window lives.
    _statistics = new TradeStatisticsContainer(_model.symbol());
    _pages->addWidget(_statistics);
  }
  _pages->setCurrentWidget(index == 1 ? static_cast<QWidget*>(_statistics) : static_cast<QWidget*>(_ticks));
}

void StockHandicapPage::sync() {
  if (_segment->selected() != _model.selectIndex()) _segment->setSelected(_model.selectIndex());
  showPage(_model.selectIndex());
  // The snapshot subscription only while there is a quote to update.
  const bool subscribed = _model.quoteModel() != nullptr && BuildContextExtension::isSubscribeEnable(this);
  if (_subscribe->params().isSubscribed != subscribed || _subscribe->params().assets.isEmpty()) {
    ui::BatchAssetSubscribe::Params params;
    params.assets = {_model.symbol()};
    params.types = {quote::MessageReqCmd::subscribeSnapshot};
    params.isSubscribed = subscribed;
    QPointer<StockHandicapViewModel> vm(&_model);
    params.onChanged = [vm](const quote::Dispatcher&) {
      if (vm) vm->onQuoteChanged();
    };
    _subscribe->setParams(std::move(params));
  }
  _info->update();
}

StockHandicapContainer::StockHandicapContainer(QString symbol, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("stockHandicapContainer"));
  _model = new StockHandicapViewModel(std::move(symbol), true, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _page = new StockHandicapPage(*_model, this);
  layout->addWidget(_page);
}

}  // namespace qorvi::module::quotes
