#include "app/module/_main/pages/trade/trade_page_kline.h"

#include "app/core/base/has_loadable_children_mixin.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/widgets/asset_status_inline.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/models/quote_model.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "animation/animation_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/trade_page_kline_style.h"
#include "async/lifetime.h"
#include "async/delay.h"
#include "async/spawn.h"
#include "frame/frame_clock.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace qorvi::module::main2::trade {

namespace {

const theme::TradePageKLineStyle& klineHeaderStyle() {
  static const theme::TradePageKLineStyle s;
  return s;
}

QFont klineHeaderFont(const QWidget* widget, int px) {
  QFont font = widget->font();
  font.setPixelSize(px);
  return font;
}

QCoro::Task<void> fetchSnapshot(QString assetId) {
  QStringList symbols;
  symbols << assetId;
  (void)co_await quote::QuoteFetchHandler::getStockQuoteRts(std::move(symbols));
}

// A 26 × 26 tap target on the button ground with a glyph in its middle,
// turned by `turn` (0..1 of a turn).
class HeaderIconButton final : public QWidget {
public:
  HeaderIconButton(char32_t glyph, std::function<QColor(const theme::TradePageKLineStyle::Colors&)> color,
                   std::function<void()> onTap, QWidget* parent = nullptr)
      : QWidget(parent), _glyph(glyph), _color(std::move(color)), _onTap(std::move(onTap)) {
    setFixedSize(klineHeaderStyle().buttonSize, klineHeaderStyle().buttonSize);
    setCursor(Qt::PointingHandCursor);
    theme::AppTheme::repaintOnChange(this);
  }
  std::function<double()> turn;

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::TradePageKLineStyle& s = klineHeaderStyle();
    const auto colors = theme::TradePageKLineStyle::colors(theme::AppTheme::of(this).color());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ground;
    ground.addRoundedRect(QRectF(rect()), s.buttonRadius, s.buttonRadius);
    p.fillPath(ground, colors.buttonBg);
    const QRectF box(QPointF(-width() / 2.0, -height() / 2.0), QSizeF(size()));
    p.translate(QRectF(rect()).center());
    if (turn) p.rotate(turn() * 360.0);
    theme::paintIconGlyph(p, box, _glyph, s.glyphPixelSize, _color(colors));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap) _onTap();
  }

private:
  char32_t _glyph;
  std::function<QColor(const theme::TradePageKLineStyle::Colors&)> _color;
  std::function<void()> _onTap;
};

// The cached quote's display name on one line, 12 px from 15 characters.
class HeaderName final : public QWidget {
public:
  explicit HeaderName(TradePageKLine* header) : QWidget(header), _header(header) {
    theme::AppTheme::repaintOnChange(this);
  }
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics fm(klineHeaderFont(this, _header->namePixelSize()));
    return {std::min(fm.horizontalAdvance(_header->nameText()) + 1, klineHeaderStyle().nameMaxWidth), fm.height()};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(klineHeaderFont(this, _header->namePixelSize()));
    p.setPen(theme::TradePageKLineStyle::colors(theme::AppTheme::of(this).color()).nameFg);
    const QString text = p.fontMetrics().elidedText(_header->nameText(), Qt::ElideRight, width());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
  }

private:
  TradePageKLine* _header;
};

}  // namespace

TradePageMarketTime::TradePageMarketTime(QString assetId, core::QuoteLevel quoteLevel, QWidget* parent)
    : QWidget(parent), _assetId(std::move(assetId).toLower()), _quoteLevel(quoteLevel) {
  setObjectName(QStringLiteral("tradePageMarketTime"));
  theme::AppTheme::repaintOnChange(this);
  // The line lives inside its subscription: every push repaints it.
  auto* line = new QWidget;
  ui::BatchAssetSubscribe::Params params;
  params.assets = {_assetId};
  params.types = {quote::MessageReqCmd::subscribeSnapshot};
  params.onChanged = [this](const quote::Dispatcher&) { update(); };
  _subscribe = new ui::BatchAssetSubscribe(line, std::move(params), this);
  _subscribe->setFixedSize(0, 0);
}

QString TradePageMarketTime::timeText() const {
  const quote::QuoteModelPtr model = quote::CacheManager::shared().getQuoteModel(_assetId);
  if (!model) return QStringLiteral("--");
  return quote::QuoteModelCValue::stockStatusText(*model, l10n::L10n::of(this)) + QStringLiteral(" ") +
         quotes::QuoteModelFieldDisplay::time(*model);
}

QString TradePageMarketTime::levelText() const {
  const l10n::L10n t = l10n::L10n::of(this);
  switch (_quoteLevel) {
    case core::QuoteLevel::bmp: return t.tradePage_bmp();
    case core::QuoteLevel::delay: return t.tradePage_delay();
    case core::QuoteLevel::realtime: break;
  }
  return {};
}

QSize TradePageMarketTime::sizeHint() const {
  const QFontMetrics fm(klineHeaderFont(this, klineHeaderStyle().timePixelSize));
  int width = fm.horizontalAdvance(timeText());
  if (const QString level = levelText(); !level.isEmpty()) width += klineHeaderStyle().levelGap + fm.horizontalAdvance(level);
  return {width + 1, fm.height()};
}

void TradePageMarketTime::paintEvent(QPaintEvent*) {
  const theme::TradePageKLineStyle& s = klineHeaderStyle();
  QPainter p(this);
  p.setFont(klineHeaderFont(this, s.timePixelSize));
  p.setPen(theme::TradePageKLineStyle::colors(theme::AppTheme::of(this).color()).timeFg);
  const QString time = timeText();
  p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, time);
  const QString level = levelText();
  if (level.isEmpty()) return;
  p.setPen(s.levelFg);
  p.drawText(rect().adjusted(p.fontMetrics().horizontalAdvance(time) + s.levelGap, 0, 0, 0),
             Qt::AlignLeft | Qt::AlignVCenter, level);
}

TradePageKLine::TradePageKLine(QString assetId, core::QuoteLevel quoteLevel, Options options, QWidget* parent)
    : QWidget(parent),
      _assetId(std::move(assetId).toLower()),
      _quoteLevel(quoteLevel),
      _options(std::move(options)),
      _clock(_options.clock ? *_options.clock : clock::defaultClock()) {
  setObjectName(QStringLiteral("tradePageKLine"));
  if (!_options.fetchQuote) _options.fetchQuote = fetchSnapshot;
  if (!_options.chart) {
    _options.chart = [](const QString& id, core::MarketType market, core::AssetTargetType type, base::LoadableKey key) {
      return new module::kline::KLine(id, market, type, {.key = key});
    };
  }
  _turn = new animation::AnimationController(frame::FrameClock::of(this),
                                             std::chrono::milliseconds(klineHeaderStyle().refreshTurnMs), std::nullopt,
                                             this);
  connect(_turn, &animation::AnimationController::valueChanged, this, [this] {
    if (_refresh) _refresh->update();
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  rebuild();
  async::spawn(fetchQuoteData());
}

TradePageKLine::~TradePageKLine() = default;

void TradePageKLine::setArguments(QString assetId, core::QuoteLevel quoteLevel) {
  assetId = std::move(assetId).toLower();
  if (assetId == _assetId && quoteLevel == _quoteLevel) return;
  const bool another = assetId != _assetId;
  _assetId = std::move(assetId);
  _quoteLevel = quoteLevel;
  // A new security's chart starts afresh.
  if (another && _chart) delete _chart.data();
  rebuild();
  if (another) async::spawn(fetchQuoteData());
}

bool TradePageKLine::hasRefreshButton() const { return _quoteLevel == core::QuoteLevel::bmp; }

QString TradePageKLine::nameText() const {
  const quote::QuoteModelPtr model = quote::CacheManager::shared().getQuoteModel(_assetId);
  return model ? quotes::QuoteModelExt::getDisplayName(*model, const_cast<TradePageKLine*>(this), false) : QString();
}

int TradePageKLine::namePixelSize() const {
  const theme::TradePageKLineStyle& s = klineHeaderStyle();
  return nameText().size() < s.longNameLength ? s.namePixelSize : s.longNamePixelSize;
}

double TradePageKLine::refreshTurn() const { return _turn->value(); }

void TradePageKLine::rebuild() {
  const theme::TradePageKLineStyle& s = klineHeaderStyle();
  auto* column = static_cast<QVBoxLayout*>(layout());
  if (_header) {
    // Later: a tap on one of its buttons may be what rebuilds it.
    column->removeWidget(_header);
    _header->hide();
    _header->deleteLater();
    _header = nullptr;
    _tag = _name = _status = _refresh = _chartButton = nullptr;
    _marketTime = nullptr;
  }
  if (_assetId.isEmpty()) {
    if (_chart) delete _chart.data();
    _showKLine = false;
    return;
  }
  _header = new QWidget(this);
  auto* row = new QHBoxLayout(_header);
  row->setContentsMargins(0, s.verticalPadding, 0, s.verticalPadding);
  row->setSpacing(0);
  auto* left = new QVBoxLayout;
  left->setSpacing(s.lineGap);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(s.nameGap);
  _tag = core::SymbolUtils::stockTag(_assetId);
  nameRow->addWidget(_tag);
  _name = new HeaderName(this);
  _name->setObjectName(QStringLiteral("tradePageKLineName"));
  nameRow->addWidget(_name);
  _status = new quotes::AssetStatusInline(_assetId);
  nameRow->addWidget(_status);
  nameRow->addStretch(1);
  left->addLayout(nameRow);
  _marketTime = new TradePageMarketTime(_assetId, _quoteLevel);
  left->addWidget(_marketTime);
  row->addLayout(left, 1);
  if (hasRefreshButton()) {
    auto* refresh = new HeaderIconButton(
        s.refreshGlyph, [](const auto& c) { return c.refreshFg; }, [this] { async::spawn(refreshQuote()); });
    refresh->setObjectName(QStringLiteral("tradePageKLineRefresh"));
    refresh->turn = [this] { return _turn->value(); };
    _refresh = refresh;
    row->addWidget(_refresh, 0, Qt::AlignVCenter);
    row->addSpacing(s.buttonGap);
  }
  _chartButton = new HeaderIconButton(
      s.chartGlyph, [this](const auto& c) { return _showKLine ? c.chartShownFg : c.chartFg; },
      [this] { toggleKLine(); });
  _chartButton->setObjectName(QStringLiteral("tradePageKLineToggle"));
  row->addWidget(_chartButton, 0, Qt::AlignVCenter);
  column->insertWidget(0, _header);
  _header->show();

  if (_showKLine && !_chart) {
    const core::MarketType market = core::SymbolUtils::market(_assetId);
    const core::AssetTargetType type = trade_helper::getAssetTargetType(_assetId);
    _kLineKey = base::LoadableKey();
    _chart = _options.chart(_assetId, market, type, _kLineKey);
    _chart->setParent(this);
    // Its own repaint layer: the chart's frames never repaint the header.
    _chart->setAttribute(Qt::WA_OpaquePaintEvent);
    column->addWidget(_chart);
    _chart->show();
  } else if (!_showKLine && _chart) {
    delete _chart.data();
  }
}

void TradePageKLine::spinRefresh() {
  // Turn after turn until the quote is in.
  _turn->setValue(0);
  _turn->forward([this] {
    if (_refreshing) spinRefresh();
  });
}

void TradePageKLine::toggleKLine() {
  _showKLine = !_showKLine;
  rebuild();
}

std::vector<base::LoadableKey> TradePageKLine::loadableKeys() const {
  if (!_showKLine || !_chart) return {};
  return {_kLineKey};
}

QCoro::Task<bool> TradePageKLine::loadData() {
  co_return co_await base::HasLoadableChildrenMixin::loadAll(loadableKeys(), {});
}

QCoro::Task<void> TradePageKLine::fetchQuoteData() {
  const async::Alive alive = async::guard(this);
  const QString asked = _assetId;
  if (asked.isEmpty()) co_return;
  co_await _options.fetchQuote(asked);
  if (!alive || asked != _assetId) co_return;
  rebuild();
}

QCoro::Task<void> TradePageKLine::refreshQuote() {
  if (_refreshing) co_return;
  const async::Alive alive = async::guard(this);
  _refreshing = true;
  spinRefresh();
  co_await fetchQuoteData();
  if (!alive) co_return;
  co_await async::delay(std::chrono::milliseconds(klineHeaderStyle().refreshSettleMs), _clock);
  if (!alive) co_return;
  _refreshing = false;
  _turn->stop();
  _turn->setValue(0);
  rebuild();
}

}  // namespace qorvi::module::main2::trade
