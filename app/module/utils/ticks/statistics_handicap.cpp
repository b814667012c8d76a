#include "app/module/utils/ticks/statistics_handicap.h"

#include "app/core/utils/formatter/kilo_formatter.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/ticks/statistics/statistics_fetch.h"
#include "app/module/utils/ticks/tick_key.h"
#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "app/quote/http/fetcher/market_trading_fetch_handler.h"
#include "app/widgets/table/grid_model.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "async/spawn.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::ticks {

namespace {

constexpr qreal kGap = 8;
constexpr qreal kBarWidth = 50;
constexpr qreal kBarHeight = 13;
constexpr int kPartAlpha = 127;
constexpr qreal kTextSize = 12;
constexpr qreal kPercentRight = 2;

QFont pixelFont(qreal size) {
  QFont f;
  f.setPixelSize(static_cast<int>(size));
  return f;
}

// One level: price, volume, bar with the level's share.
class LevelRow final : public table::CellElement {
public:
  LevelRow(const StatisticsDetails& level, const QString& symbol, double largest, double preClose)
      : _price(StatisticsHandicap::priceText(symbol, level.price)),
        _volume(StatisticsHandicap::volumeText(level.volume)),
        _percent(QString::number(level.totalPercent.value_or(0), 'f', 2) + QLatin1Char('%')),
        _parts(StatisticsHandicap::barParts(level, largest, kBarWidth)),
        _side(!level.price || preClose == 0 ? 0 : (*level.price > preClose ? 1 : (*level.price < preClose ? -1 : 0))) {}

  void paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const override {
    const auto& c = *state.palette;
    const QFont f = pixelFont(kTextSize);
    p.save();
    p.setFont(f);
    const QRectF bar(rect.right() - kBarWidth, rect.center().y() - kBarHeight / 2, kBarWidth, kBarHeight);
    const qreal textW = (bar.left() - kGap - rect.left() - kGap) / 2;
    p.setPen(_side > 0 ? c.raise : (_side < 0 ? c.fall : c.flat));
    p.drawText(QRectF(rect.left(), rect.top(), textW, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, _price);
    p.setPen(c.primaryText);
    p.drawText(QRectF(rect.left() + textW + kGap, rect.top(), textW, rect.height()), Qt::AlignRight | Qt::AlignVCenter,
               _volume);
    const std::array<QColor, 4> colors{QColor(Qt::transparent), c.flat, c.fall, c.raise};
    qreal x = bar.left();
    for (std::size_t i = 0; i < _parts.size(); ++i) {
      QColor part = colors[i];
      if (i > 0) part.setAlpha(kPartAlpha);
      if (_parts[i] > 0 && i > 0) p.fillRect(QRectF(x, bar.top(), _parts[i], bar.height()), part);
      x += _parts[i];
    }
    p.setPen(c.primaryText);
    p.drawText(bar.adjusted(0, 0, -kPercentRight, 0), Qt::AlignRight | Qt::AlignVCenter, _percent);
    p.restore();
  }

private:
  QString _price;
  QString _volume;
  QString _percent;
  std::array<qreal, 4> _parts;
  int _side;
};

// A refresh's reload, its panel held in the task's own frame.
QCoro::Task<void> reloadOf(QPointer<StatisticsHandicap> panel) {
  if (panel) (void)co_await panel->loadData();
}

}  // namespace

// The levels bottom-up: row 0 of the view is the last level.
class StatisticsHandicapRows final : public table::GridModel {
public:
  explicit StatisticsHandicapRows(const StatisticsHandicap& owner) : _owner(owner) {}
  void rebuild(const QString& symbol) {
    const auto& rows = _owner.rows();
    const double largest = largestVolume(rows);
    _elements.clear();
    _elements.reserve(rows.size());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
      _elements.push_back(std::make_shared<LevelRow>(*it, symbol, largest, _owner.preClose()));
    }
  }
  [[nodiscard]] int rowCount() const override { return static_cast<int>(_elements.size()); }
  void cell(int row, int, table::GridCell& out) const override {
    out.kind = table::GridCell::Kind::element;
    out.element = _elements[static_cast<std::size_t>(row)];
  }

private:
  const StatisticsHandicap& _owner;
  std::vector<std::shared_ptr<const table::CellElement>> _elements;
};

StatisticsHandicap::StatisticsHandicap(QString symbol, quote::MarketType market, QWidget* parent, clock::Clock& clock)
    : QWidget(parent),
      _symbol(std::move(symbol)),
      _market(market),
      _clock(clock),
      _model(std::make_unique<StatisticsHandicapRows>(*this)) {
  _view = new table::GridView(this);
  table::GridSpec spec;
  spec.scrollsSideways = false;
  spec.rowHeight = kRowHeight;
  spec.columns = {table::GridColumn{table::GridColumn::Sizing::expand}};
  spec.rowCursor = Qt::ArrowCursor;
  _view->setSpec(std::move(spec));
  _view->setModel(_model.get());
  // The rows lie on the panel's own colour, not the style's base colour.
  _view->viewport()->setAutoFillBackground(false);
  // While on screen, a refresh of the window reloads the levels.
  _refresh = new ui::RefreshContainer(_view, [self = QPointer<StatisticsHandicap>(this)] { return reloadOf(self); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 0, 6, 0);
  layout->addWidget(_refresh);
  QPointer<StatisticsHandicap> self(this);
  async::spawn([self]() -> QCoro::Task<> {
    if (!self) co_return;
    QCoro::Task<bool> load = self->loadData();
    co_await std::move(load);
  });
}

StatisticsHandicap::~StatisticsHandicap() {
  if (_view) _view->setModel(nullptr);
}

void StatisticsHandicap::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().panelBackground);
}

QCoro::Task<bool> StatisticsHandicap::loadData() { return fetchStatisticsDetails(); }

void StatisticsHandicap::setSymbol(const QString& symbol, quote::MarketType market) {
  if (symbol == _symbol && market == _market) return;
  _symbol = symbol;
  _market = market;
  _details.invalidate();
  _preCloses.invalidate();
  _rows.clear();
  _preClose = 0;
  _model->rebuild(_symbol);
  if (_view) _view->reset();
  Q_EMIT rowsChanged();
  QPointer<StatisticsHandicap> self(this);
  async::spawn([self]() -> QCoro::Task<> {
    if (!self) co_return;
    QCoro::Task<bool> load = self->loadData();
    co_await std::move(load);
  });
}

QCoro::Task<QString> StatisticsHandicap::fetchLastTradeDay() {
  const quote::MarketType market = _market;
  const clock::Clock& clock = _clock;
  const QStringList days = co_await quote::MarketTradingFetchHandler::fetchLastTradeDays(market);
  if (!days.isEmpty()) co_return days.first();
  co_return statisticsDateText(marketToday(market, clock));
}

QCoro::Task<void> StatisticsHandicap::initPreClose(QString day) {
  QPointer<StatisticsHandicap> self(this);
  const auto ticket = _preCloses.next();
  auto result = co_await quote::KlineFetchHandler::getKlineData(_symbol, day, 5);
  if (!self || !ticket.isCurrent()) co_return;
  if (!result.isSuccess() || result.success().empty()) co_return;
  self->_preClose = result.success().front().preClose.value_or(0);
  self->_model->rebuild(self->_symbol);
  self->_view->reset();
}

QCoro::Task<bool> StatisticsHandicap::fetchStatisticsDetails() {
  QPointer<StatisticsHandicap> self(this);
  const auto ticket = _details.next();
  const QString day = co_await fetchLastTradeDay();
  if (!self || !ticket.isCurrent()) co_return false;
  async::spawn([self, day]() -> QCoro::Task<> {
    if (!self) co_return;
    co_await self->initPreClose(day);
  });
  StatisticsDetailsQuery query;
  query.symbol = _symbol;
  query.date = day;
  query.sortField = kSortByPrice;
  query.pageSize = kPageSize;
  // The side panel never asks for one US session: the whole day.
  query.sessionId = std::nullopt;
  auto result = co_await requestStatisticsDetails(_market, query);
  if (!self || !ticket.isCurrent()) co_return false;
  if (!result.isSuccess()) co_return false;
  self->_rows = std::move(result.success());
  self->_model->rebuild(self->_symbol);
  self->_view->reset();
  // The first level shows at the bottom.
  QTimer::singleShot(0, self, [self] {
    if (self && self->_view) self->_view->setVerticalOffset(self->_view->maxVerticalOffset());
  });
  Q_EMIT self->rowsChanged();
  co_return true;
}

std::array<qreal, 4> StatisticsHandicap::barParts(const StatisticsDetails& level, double largest, qreal width) {
  if (largest <= 0) return {width, 0, 0, 0};
  const auto share = [&](double v) { return std::clamp(v / largest, 0.0, 1.0) * width; };
  const double volume = level.volume.value_or(0);
  return {share(largest - volume), share(level.neutralVolume.value_or(0)), share(level.sellVolume.value_or(0)),
          share(level.buyVolume.value_or(0))};
}

QString StatisticsHandicap::priceText(const QString& symbol, std::optional<double> price) {
  if (!price || !std::isfinite(*price)) return QStringLiteral("--");
  if (*price > 10000) {
    core::KiloFormatter::Options o;
    o.floatDigits = isAStock(symbol) ? 2 : 3;
    o.keepTailZero = true;
    return core::KiloFormatter(o).format(*price);
  }
  return QString::number(*price, 'f', quotes::getPriceFloatByCode(symbol));
}

QString StatisticsHandicap::volumeText(std::optional<double> volume) {
  core::KiloFormatter::Options o;
  o.floatDigits = 1;
  o.keepTailZero = true;
  return core::KiloFormatter(o).format(volume);
}

}  // namespace qorvi::module::ticks
