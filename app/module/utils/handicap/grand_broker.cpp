#include "app/module/utils/handicap/grand_broker.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/watchers/inherited_visibility.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_detail_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdlib>

namespace qorvi::module::handicap {

namespace {

constexpr std::size_t kMaxRows = 10;

QColor riseColor(const QWidget* context) {
  const theme::AppTheme& t = theme::AppTheme::of(context);
  return t.raiseFall(t.color().fall, t.color().raise);
}

QColor fallColor(const QWidget* context) {
  const theme::AppTheme& t = theme::AppTheme::of(context);
  return t.raiseFall(t.color().raise, t.color().fall);
}

QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

GrandBrokerItemStyle sideStyle(const QWidget* context, const QColor& bar) {
  const theme::GrandBrokerStyle& st = theme::QuoteDetailStyles::of(context).grandBroker;
  return {st.nameFg, st.valueFg, bar};
}

QFont pixelFont(const QWidget* context, int pixelSize, int weight = QFont::Normal) {
  QFont f = context->font();
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

}  // namespace

GrandBrokerItemStyle GrandBrokerItemStyle::firstBuy(const QWidget* context) {
  return sideStyle(context, riseColor(context));
}

GrandBrokerItemStyle GrandBrokerItemStyle::buy(const QWidget* context) {
  return sideStyle(context, withAlpha(riseColor(context), theme::QuoteDetailStyles::of(context).grandBroker.laterRowAlpha));
}

GrandBrokerItemStyle GrandBrokerItemStyle::firstSale(const QWidget* context) {
  return sideStyle(context, fallColor(context));
}

GrandBrokerItemStyle GrandBrokerItemStyle::sale(const QWidget* context) {
  return sideStyle(context, withAlpha(fallColor(context), theme::QuoteDetailStyles::of(context).grandBroker.laterRowAlpha));
}

GrandBrokerItemStyle GrandBrokerItemStyle::primary(const QWidget* context) {
  const QColor house = theme::QuoteDetailStyles::of(context).grandBroker.houseFg;
  return {house, house, house};
}

QString GrandBrokerItem::nameText() const { return name.isEmpty() ? QStringLiteral("--") : name; }

QString GrandBrokerItem::amountText() const {
  static const core::DecimalFormatter formatter(
      core::DecimalFormatter::Options{.floatDigits = 2, .keepTailZero = true, .withSymbol = true});
  // Exact: ten thousand shares are four decimal places of the share count.
  return formatter.format(Decimal::fromUnscaled(netVolume, 4));
}

GrandBrokerItemStyle GrandBrokerItem::resolvedStyle(const QWidget* context) const {
  if (houseBroker) return GrandBrokerItemStyle::primary(context);
  return style.value_or(GrandBrokerItemStyle::firstBuy(context));
}

qreal GrandBrokerItem::barWidth(qreal width, const QWidget* context) const {
  const theme::GrandBrokerStyle& st = theme::QuoteDetailStyles::of(context).grandBroker;
  return std::clamp(ratio, 0.0, 1.0) * std::max<qreal>(0, width - st.barReserve);
}

qreal GrandBrokerItem::height(const QWidget* context) {
  const theme::GrandBrokerStyle& st = theme::QuoteDetailStyles::of(context).grandBroker;
  return st.namePixelSize + st.nameGap + st.lineHeight + st.itemGap;
}

void GrandBrokerItem::paint(QPainter& p, const QRectF& box, const QWidget* context) const {
  const theme::GrandBrokerStyle& st = theme::QuoteDetailStyles::of(context).grandBroker;
  const GrandBrokerItemStyle colors = resolvedStyle(context);
  // Left items lean towards the middle (their end), right items too (their start).
  const Qt::Alignment towardsMiddle = rightColumn ? Qt::AlignLeft : Qt::AlignRight;

  const QFont nameFont = pixelFont(context, st.namePixelSize);
  const QFontMetricsF nameMetrics(nameFont);
  p.setFont(nameFont);
  p.setPen(colors.text);
  const QRectF nameBox(box.left(), box.top(), box.width(), st.namePixelSize);
  p.drawText(nameBox, towardsMiddle | Qt::AlignVCenter, nameMetrics.elidedText(nameText(), Qt::ElideRight, box.width()));

  const qreal lineTop = nameBox.bottom() + st.nameGap;
  const QFont amountFont = pixelFont(context, st.amountPixelSize, st.amountWeight);
  const QString amount = amountText();
  const qreal amountWidth = QFontMetricsF(amountFont).horizontalAdvance(amount);
  const qreal bar = barWidth(box.width(), context);
  // Left column: amount, gap, bar ending at the middle; right column mirrored.
  const qreal barLeft = rightColumn ? box.left() : box.right() - bar;
  const qreal amountLeft = rightColumn ? barLeft + bar + st.amountGap : barLeft - st.amountGap - amountWidth;
  p.setFont(amountFont);
  p.setPen(colors.amount);
  p.drawText(QRectF(amountLeft, lineTop, amountWidth, st.lineHeight), Qt::AlignCenter, amount);
  if (bar <= 0) return;
  const QRectF barBox(barLeft, lineTop + (st.lineHeight - st.barHeight) / 2, bar, st.barHeight);
  // Rounded only at the outer end: the middle side stays square.
  QPainterPath path;
  const qreal r = std::min({st.barRadius, bar / 2, st.barHeight / 2});
  path.addRoundedRect(barBox, r, r);
  const QRectF square = rightColumn ? QRectF(barBox.left(), barBox.top(), std::min(bar, r), barBox.height())
                                    : QRectF(barBox.right() - std::min(bar, r), barBox.top(), std::min(bar, r), barBox.height());
  path.addRect(square);
  path.setFillRule(Qt::WindingFill);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(path.simplified(), colors.bar);
}

std::vector<GrandBrokerRow> grandBrokerRows(const quote::BrokerStatistics& statistics) {
  const std::size_t n = std::min(std::max(statistics.buy.size(), statistics.sell.size()), kMaxRows);
  qint64 largest = 0;
  for (const auto* side : {&statistics.buy, &statistics.sell}) {
    for (const quote::BSItem& e : *side) largest = std::max(largest, std::llabs(e.netVolume.value_or(0)));
  }
  const auto item = [&](const quote::BSItem& e, bool sell) {
    GrandBrokerItem i;
    i.name = e.brokerName.value_or(QString());
    i.netVolume = e.netVolume.value_or(0);
    i.ratio = largest > 0 ? static_cast<double>(std::llabs(i.netVolume)) / static_cast<double>(largest) : 0.0;
    i.rightColumn = sell;
    i.houseBroker = quotes::QuoteUtils::ignoreCase(e.brokerId);
    return i;
  };
  std::vector<GrandBrokerRow> rows(n);
  for (std::size_t r = 0; r < n; ++r) {
    if (r < statistics.buy.size()) rows[r].buy = item(statistics.buy[r], false);
    if (r < statistics.sell.size()) rows[r].sell = item(statistics.sell[r], true);
  }
  return rows;
}

// The update line, the headings and the two columns.
class GrandBrokerList final : public QWidget {
public:
  explicit GrandBrokerList(GrandBroker* owner) : QWidget(owner), _owner(owner) {}

  [[nodiscard]] QSize sizeHint() const override {
    const theme::GrandBrokerStyle& st = theme::QuoteDetailStyles::of(this).grandBroker;
    const qreal rows = static_cast<qreal>(_owner->rows().size()) * GrandBrokerItem::height(this);
    return QSize(320, static_cast<int>(std::ceil(st.updateHeight + st.headingHeight + rows)));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::GrandBrokerStyle& st = theme::QuoteDetailStyles::of(this).grandBroker;
    const l10n::L10n texts = l10n::L10n::of(this);
    QPainter p(this);
    const qreal left = st.sidePadding;
    const qreal inner = std::max<qreal>(0, width() - 2 * st.sidePadding);
    p.setFont(pixelFont(this, st.updatePixelSize));
    p.setPen(st.updateFg);
    p.drawText(QRectF(left, 0, inner, st.updateHeight), Qt::AlignLeft | Qt::AlignVCenter, _owner->updateText());

    const qreal middle = left + inner / 2;
    const QFont heading = pixelFont(this, st.headingPixelSize, QFont::Bold);
    p.setFont(heading);
    p.setPen(st.headingFg);
    const qreal headingTop = st.updateHeight;
    p.drawText(QRectF(left, headingTop, inner / 2 - st.headingGap / 2, st.headingHeight),
               Qt::AlignRight | Qt::AlignVCenter, texts.marketTab_net_buying());
    p.drawText(QRectF(middle + st.headingGap / 2, headingTop, inner / 2 - st.headingGap / 2, st.headingHeight),
               Qt::AlignLeft | Qt::AlignVCenter, texts.newsTab_net_sales());

    const qreal columnWidth = std::max<qreal>(0, (inner - st.columnGap) / 2);
    const qreal itemHeight = GrandBrokerItem::height(this);
    qreal top = headingTop + st.headingHeight;
    // The side styles follow the theme in force, so they are chosen here.
    bool first = true;
    for (const GrandBrokerRow& row : _owner->rows()) {
      if (GrandBrokerItem buy = row.buy.value_or(GrandBrokerItem()); row.buy) {
        buy.style = first ? GrandBrokerItemStyle::firstBuy(this) : GrandBrokerItemStyle::buy(this);
        buy.paint(p, QRectF(left, top, columnWidth, itemHeight), this);
      }
      if (GrandBrokerItem sell = row.sell.value_or(GrandBrokerItem()); row.sell) {
        sell.style = first ? GrandBrokerItemStyle::firstSale(this) : GrandBrokerItemStyle::sale(this);
        sell.paint(p, QRectF(middle + st.columnGap / 2, top, columnWidth, itemHeight), this);
      }
      first = false;
      top += itemHeight;
    }
  }

private:
  GrandBroker* _owner;
};

GrandBroker::GrandBroker(QString symbol, QWidget* parent) : QWidget(parent), _symbol(std::move(symbol)) {
  // A copy: pushes rewrite the cached record in place, also with empty lists.
  // Read only when the cache knows the security: asking would make it known.
  quote::CacheManager& cache = quote::CacheManager::shared();
  if (cache.containsQuote(_symbol)) setStatistics(cache.getBrokerStatistics(_symbol)->clone());
  _list = new GrandBrokerList(this);
  QPointer<GrandBroker> self(this);
  finance::LoadStatusView::Options options;
  options.retry = [self] {
    if (self) async::spawn(self->loadData());
  };
  _statusView = new finance::LoadStatusView(_loadStatus, _list, options, this);

  ui::BatchAssetSubscribe::Params params;
  params.assets = QStringList{_symbol};
  params.types = {quote::MessageReqCmd::subscribeBrokerStatistics};
  params.isSubscribed = false;
  params.onChanged = [self](const quote::Dispatcher& d) {
    if (!self || d.cmd != quote::MessageRespCmd::brokerStatistics) return;
    if (d.symbol.compare(self->symbol(), Qt::CaseInsensitive) != 0) return;
    if (const auto* stats = d.payload<std::shared_ptr<quote::BrokerStatistics>>(); stats && *stats) {
      self->applyPush(**stats);
    }
  };
  _subscribe = new ui::BatchAssetSubscribe(nullptr, std::move(params), this);
  _subscribe->setFixedSize(0, 0);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] {
    update();
    _list->update();
  });
  async::spawn(loadData());
}

GrandBroker::~GrandBroker() = default;

QString GrandBroker::titleText() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  return texts.newsTab_agency_buy_sale_10() + QStringLiteral("（") + texts.newsTab_unit_10w_shares() +
         QStringLiteral("）");
}

QString GrandBroker::updateText() const {
  const QString time = _statistics.updateTime && !_statistics.updateTime->isEmpty() ? *_statistics.updateTime
                                                                                     : QStringLiteral("--:--");
  return l10n::L10n::of(this).newsTab_update_time_estimated(time);
}

void GrandBroker::setStatistics(quote::BrokerStatistics statistics) {
  _statistics = std::move(statistics);
  _rows = grandBrokerRows(_statistics);
  if (_list) {
    _list->updateGeometry();
    _list->update();
  }
  if (_statusView) _statusView->updateGeometry();
  updateGeometry();
}

void GrandBroker::setLoadStatus(LoadStatus status) {
  _loadStatus = status;
  _statusView->setStatus(status);
  updateGeometry();
}

void GrandBroker::applyPush(const quote::BrokerStatistics& statistics) {
  // An empty push would blank a list the user is reading.
  if (statistics.buy.empty() && statistics.sell.empty()) return;
  setStatistics(statistics.clone());
}

QCoro::Task<bool> GrandBroker::loadData() {
  const async::Alive alive = async::guard(this);
  if (_statistics.buy.empty() && _statistics.sell.empty()) setLoadStatus(LoadStatus::loading);
  // Asked before the request: its answer goes into the cache and makes the
  // security known there.
  const bool quoteKnown = quote::CacheManager::shared().containsQuote(_symbol);
  QCoro::Task<quote::QuoteResult<quote::BrokerStatistics>> request =
      quote::BrokerFetchHandler::getBrokerStatistics(_symbol);
  quote::QuoteResult<quote::BrokerStatistics> result = co_await std::move(request);
  if (!alive) co_return false;
  if (!result.isSuccess()) {
    setLoadStatus(LoadStatus::failed);
    co_return false;
  }
  setStatistics(std::move(result).success());
  // A first answer for a security the cache knows nothing of is not trusted.
  if (!_loadedOnce && !quoteKnown) {
    setLoadStatus(LoadStatus::noData);
  } else {
    setLoadStatus(_statistics.buy.empty() && _statistics.sell.empty() ? LoadStatus::noData : LoadStatus::success);
  }
  _loadedOnce = true;
  co_return true;
}

QSize GrandBroker::sizeHint() const {
  const theme::GrandBrokerStyle& st = theme::QuoteDetailStyles::of(this).grandBroker;
  const QSize body = _statusView->sizeHint();
  return QSize(std::max(320, body.width()), static_cast<int>(st.titleHeight) + body.height());
}

void GrandBroker::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int title = static_cast<int>(theme::QuoteDetailStyles::of(this).grandBroker.titleHeight);
  _statusView->setGeometry(0, title, width(), std::max(0, height() - title));
}

void GrandBroker::paintEvent(QPaintEvent*) {
  const theme::GrandBrokerStyle& st = theme::QuoteDetailStyles::of(this).grandBroker;
  QPainter p(this);
  p.setFont(pixelFont(this, st.titlePixelSize));
  p.setPen(st.titleFg);
  p.drawText(QRectF(st.sidePadding, 0, std::max<qreal>(0, width() - 2 * st.sidePadding), st.titleHeight),
             Qt::AlignLeft | Qt::AlignVCenter, titleText());
}

bool GrandBroker::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide) applySubscribeFlag();
  return QWidget::event(event);
}

void GrandBroker::applySubscribeFlag() { quotes::BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag); }

}  // namespace qorvi::module::handicap
