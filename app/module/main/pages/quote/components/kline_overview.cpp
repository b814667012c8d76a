#include "app/module/main/pages/quote/components/kline_overview.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/module/main/pages/quote/components/kline_overview_view_model.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/market/k_lines.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/message/dispatcher.h"
#include "app/quote/models/quote_model.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/utils/allocated_names.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/quote_overview_style.h"
#include "state/provider_scope.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::main {

namespace {

theme::KLineOverviewStyle styleOf(const QWidget* w) {
  return theme::KLineOverviewStyle::build(theme::AppTheme::of(w).color());
}

QFont lineFont(const QWidget* w, int pixelSize, std::optional<int> weight = std::nullopt) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize, .weight = weight}).font(w->font());
}

const core::PriceFormatter& plainPrice() {
  static const core::PriceFormatter f = core::PriceFormatter::price({.floatDigits = 2, .notAllowZero = true});
  return f;
}

const core::PriceFormatter& signedPrice() {
  static const core::PriceFormatter f =
      core::PriceFormatter::price({.floatDigits = 2, .notAllowZero = true, .withSymbol = true});
  return f;
}

std::optional<double> finite(const std::optional<double>& v) {
  return v && std::isfinite(*v) ? v : std::nullopt;
}

}  // namespace

KLineOverview::KLineOverview(KLineOverviewViewModel& model, std::optional<qreal> chartHeight, QWidget* parent)
    : QWidget(parent), _model(&model), _chartHeight(chartHeight) {
  setObjectName(QStringLiteral("kLineOverview_") + model.symbol());
  setCursor(Qt::PointingHandCursor);
  const std::optional<core::AssetTargetType> target =
      model.type() == OverviewType::etf ? std::optional(core::AssetTargetType::etf) : std::nullopt;
  _chart = new market::KLines(model.snapshot(), target, &model.chartController(), this);
  // Clicks on the chart belong to the card.
  _chart->setAttribute(Qt::WA_TransparentForMouseEvents);
  _texts = textsOf(model, this);
  layoutLine();
  // Once a chart is attached, its own pushes; then the card's quote line.
  model.subscribeQuote();
  quote::QuoteService::addObserver(*this);
  // A refresh of the model (its first fetch included) shows at once.
  model.listen(this, [this] { scheduleRebuild(); });
  l10n::L10nProvider::shared().listen(this, [this] { scheduleRebuild(); });
  (void)theme::AppTheme::watch(this, [this](theme::AppTheme&) { scheduleRebuild(); });
}

KLineOverview::~KLineOverview() {
  quote::QuoteService::removeObserver(*this);
  if (_model) _model->unsubscribeQuote();
}

std::vector<quote::Subscriber> KLineOverview::subscribeContent() const {
  if (!_model) return {};
  quote::Subscriber s;
  s.cmd = _model->type() == OverviewType::index_ ? quote::MessageReqCmd::subscribeIndexQuote
                                                 : quote::MessageReqCmd::subscribeSnapshot;
  s.type = quote::Sb2Type::stock;
  // The service routes each symbol by its own market; hk serves one it cannot read.
  s.market = quote::MarketType::hk;
  s.symbols = {_model->symbol()};
  return {s};
}

void KLineOverview::onQuoteChanged(const quote::Dispatcher& dispatcher) {
  // The cached snapshot already holds the pushed values.
  if (dispatcher.cmd == quote::MessageRespCmd::indexQuote || dispatcher.cmd == quote::MessageRespCmd::snapshot) {
    scheduleRebuild();
  }
}

KLineOverviewTexts KLineOverview::textsOf(const KLineOverviewViewModel& model, const QWidget* context) {
  KLineOverviewTexts t;
  const quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(model.symbol());
  const QString display = quote::QuoteModelCValue::displayName(*quote);
  t.name = quote::AllocatedNames::getAllocatedName(l10n::L10n::of(context), model.symbol(),
                                                   display.isEmpty() ? std::nullopt : std::optional(display));
  const std::shared_ptr<quote::SnapshotModel>& s = model.snapshot();
  t.last = plainPrice().format(finite(s->last).value_or(0));
  t.change = signedPrice().format(finite(s->change).value_or(0));
  t.changeRate = core::PercentFormatter::changeRate().format(finite(s->changeRate));
  t.turnover = core::AmountFormatter::turnover().format(finite(s->amount), context);
  t.changeColor = quotes::QuoteModelFieldDisplay::getThemeColor(*quote, theme::AppTheme::of(context));
  return t;
}

void KLineOverview::scheduleRebuild() {
  _rebuildDue = true;
  // Formatted when it shows again.
  _nextFrame.request();
}

void KLineOverview::onFrame() {
  if (_rebuildDue) rebuild();
}

void KLineOverview::rebuild() {
  _rebuildDue = false;
  if (!_model) return;
  ++_rebuilds;
  _texts = textsOf(*_model, this);
  layoutLine();
  _chart->setSnapshot(_model->snapshot());
  update(QRect(0, 0, width(), static_cast<int>(styleOf(this).headerHeight)));
}

bool KLineOverview::event(QEvent* event) {
  // Another window may have another frame clock.
  if (event->type() == QEvent::ParentChange) _nextFrame.forgetClock();
  if (event->type() == QEvent::Show && _rebuildDue) rebuild();
  if (event->type() == QEvent::FontChange) layoutLine();
  return QWidget::event(event);
}

QSize KLineOverview::sizeHint() const {
  const theme::KLineOverviewStyle st;
  const qreal chart = _chartHeight.value_or(120);
  return {320, static_cast<int>(std::ceil(st.headerHeight + st.dividerHeight + chart))};
}

QSize KLineOverview::minimumSizeHint() const {
  const theme::KLineOverviewStyle st;
  return {0, static_cast<int>(std::ceil(st.headerHeight + st.dividerHeight + _chartHeight.value_or(0)))};
}

void KLineOverview::resizeEvent(QResizeEvent*) {
  const theme::KLineOverviewStyle st;
  const int top = static_cast<int>(st.headerHeight + st.dividerHeight);
  const int room = std::max(0, height() - top);
  const int chart = _chartHeight ? std::min(room, static_cast<int>(*_chartHeight)) : room;
  _chart->setGeometry(0, top, width(), chart);
  layoutLine();
}

void KLineOverview::layoutLine() {
  const theme::KLineOverviewStyle st = styleOf(this);
  const QRectF line(st.paddingH, 0, std::max<qreal>(0, width() - 2 * st.paddingH), st.headerHeight);
  // A push mostly changes the figures, not the name: a text with the same
  // words, font and room keeps its shaped glyphs and only moves.
  std::vector<LaidText> before = std::move(_line);
  _line.clear();
  qreal x = line.left();
  std::size_t index = 0;
  const auto lay = [&](const QString& text, const QFont& font, const QColor& color, qreal gapAfter) {
    const qreal room = std::max<qreal>(0, line.right() - x);
    const qreal top = line.top() + (line.height() - QFontMetricsF(font).height()) / 2;
    LaidText item;
    const std::size_t at = index++;
    if (at < before.size() && before[at].source == text && before[at].room == room && before[at].font == font) {
      item = std::move(before[at]);
    } else {
      const QFontMetricsF metrics(font);
      const qreal w = std::ceil(metrics.horizontalAdvance(text));
      item.source = text;
      item.room = room;
      item.width = std::min(w, room);
      item.font = font;
      item.text.setTextFormat(Qt::PlainText);
      item.text.setText(item.width < w ? metrics.elidedText(text, Qt::ElideRight, item.width) : text);
      item.text.prepare(QTransform(), font);
    }
    // Centred in the line as a single line of the font is.
    item.at = QPointF(x, top);
    item.color = color;
    x += item.width + gapAfter;
    _line.push_back(std::move(item));
  };
  lay(_texts.name, lineFont(this, st.namePixelSize, st.nameWeight), st.nameFg, st.itemGap);
  const QFont value = lineFont(this, st.valuePixelSize);
  lay(_texts.last, value, _texts.changeColor, st.itemGap);
  lay(_texts.change, value, _texts.changeColor, st.itemGap);
  lay(_texts.changeRate, value, _texts.changeColor, st.turnoverGap);
  // The turnover takes the rest of the line, cut with an ellipsis.
  if (x < line.right()) lay(_texts.turnover, value, st.turnoverFg, 0);
}

void KLineOverview::paintEvent(QPaintEvent*) {
  ++_paints;
  const theme::KLineOverviewStyle st = styleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), st.background);
  p.fillRect(QRectF(0, st.headerHeight, width(), st.dividerHeight), st.divider);
  for (const LaidText& item : _line) {
    if (item.width <= 0) continue;
    p.setFont(item.font);
    p.setPen(item.color);
    p.drawStaticText(item.at, item.text);
  }
}

void KLineOverview::tap() {
  if (!_model) return;
  if (auto* centre = state::maybeRead<QuoteCentreSelection>(this)) centre->updateSelectedStock(_model->symbol());
}

void KLineOverview::doubleTap() {
  if (!_model) return;
  main_layout::MainLayoutNavigator& navigator = main_layout::MainLayoutNavigator::shared();
  CurrentStockManager::UpdateOptions options;
  options.positioning = true;
  CurrentStockManager::instance().updateSelectedStock(_model->symbol(), options);
  navigator.setActiveBarKey(QStringLiteral("home"));
}

void KLineOverview::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void KLineOverview::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  _pressed = false;
  if (tapped) tap();
}

void KLineOverview::mouseDoubleClickEvent(QMouseEvent* event) {
  _pressed = false;
  if (event->button() == Qt::LeftButton) doubleTap();
  event->accept();
}

}  // namespace qorvi::module::main
