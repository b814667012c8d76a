#include "app/module/utils/handicap/fund/fund_distribution.h"

#include "app/module/utils/handicap/fund/fund_in_outflow.h"
#include "app/module/utils/handicap/fund/fund_pie_chart.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/capital_fetch_handler.h"
#include "app_theme/app_theme.h"
#include "app_theme/fund_flow_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "state/change_notifier.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <chrono>
#include <cmath>

namespace qorvi::module::handicap {

namespace {

QFont distributionFont(const QWidget* context, int pixelSize) {
  QFont f = context->font();
  f.setPixelSize(pixelSize);
  return f;
}

qreal updateLineHeight(const QWidget* context) {
  const theme::FundDistributionStyle& st = theme::FundStyles::of(context).distribution;
  return std::ceil(QFontMetricsF(distributionFont(context, st.updatePixelSize)).height());
}

void zeroStrays(Json& value) {
  if (value.is_object() || value.is_array()) {
    for (Json& v : value) zeroStrays(v);
  } else if (value.is_number()) {
    const double v = value.get<double>();
    if (v > 0 && v < 100) value = 0.0;
  }
}

}  // namespace

// The update time, the ring and the bars: the content of the status view.
class FundDistributionBody final : public QWidget {
public:
  explicit FundDistributionBody(FundDistribution* owner) : QWidget(owner), _owner(owner) {}

  void setModel(const quote::CapitalDistributionModel& model) {
    // Both compute their pictures from the record once; a new record makes new ones.
    delete _pie;
    delete _bars;
    const theme::FundDistributionStyle& st = theme::FundStyles::of(this).distribution;
    _pie = new FundPieChart(model, this);
    _bars = new FundInOutflow(model, st.barsRowHeight, st.barsHeight, this);
    layoutChildren();
    _pie->show();
    _bars->show();
    update();
  }

  [[nodiscard]] FundPieChart* pie() const { return _pie; }
  [[nodiscard]] FundInOutflow* bars() const { return _bars; }

  [[nodiscard]] QSize sizeHint() const override {
    const theme::FundDistributionStyle& st = theme::FundStyles::of(this).distribution;
    const qreal h = st.updateTop + updateLineHeight(this) + st.updateBottom + st.pieHeight + st.pieGap + st.barsHeight;
    return {320, static_cast<int>(std::ceil(h))};
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    layoutChildren();
  }

  void paintEvent(QPaintEvent*) override {
    const theme::FundDistributionStyle& st = theme::FundStyles::of(this).distribution;
    QPainter p(this);
    p.setFont(distributionFont(this, st.updatePixelSize));
    p.setPen(st.updateFg);
    p.drawText(QRectF(st.titleInset, st.updateTop, width() - 2 * st.titleInset, updateLineHeight(this)),
               Qt::AlignCenter, _owner->updateText());
  }

private:
  void layoutChildren() {
    const theme::FundDistributionStyle& st = theme::FundStyles::of(this).distribution;
    const qreal pieTop = st.updateTop + updateLineHeight(this) + st.updateBottom;
    if (_pie) _pie->setGeometry(0, static_cast<int>(pieTop), width(), static_cast<int>(st.pieHeight));
    if (_bars) {
      _bars->setGeometry(0, static_cast<int>(pieTop + st.pieHeight + st.pieGap), width(),
                         static_cast<int>(st.barsHeight));
    }
  }

  FundDistribution* _owner;
  FundPieChart* _pie = nullptr;
  FundInOutflow* _bars = nullptr;
};

quote::CapitalDistributionModel parseModel(const quote::CapitalDistributionModel& model) {
  Json map = model.toJson();
  zeroStrays(map);
  return quote::CapitalDistributionModel::fromJson(map);
}

quote::MoneyUnitEnum distributionUnit(const quote::CapitalDistributionModel& model) {
  const double in = std::abs(model.capitalInTotal.value_or(0));
  const double out = std::abs(model.capitalOutTotal.value_or(0));
  return std::max(in, out) >= 100'000'000 ? quote::MoneyUnitEnum::hundredMillion : quote::MoneyUnitEnum::tenThousand;
}

FundDistribution::FundDistribution(QString symbol, QWidget* parent, clock::Clock* clock)
    : QWidget(parent), _symbol(std::move(symbol)) {
  // The cache learns of a security only from its own requests: asking for a
  // record of one it does not hold would make it known there.
  quote::CacheManager& cache = quote::CacheManager::shared();
  quote::CapitalDistributionModel cached(_symbol);
  if (cache.containsQuote(_symbol)) cached = *cache.getCapitalDistribution(_symbol);
  _body = new FundDistributionBody(this);
  QPointer<FundDistribution> self(this);
  finance::LoadStatusView::Options options;
  options.retry = [self] {
    if (self) async::spawn(self->_loadData());
  };
  _statusView = new finance::LoadStatusView(_loadStatus, _body, options, this);
  setModel(parseModel(cached));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] {
    update();
    _body->update();
  });

  async::spawn([self]() -> QCoro::Task<> {
    if (!self) co_return;
    QCoro::Task<bool> first = self->_loadData();
    const bool ok = co_await std::move(first);
    if (self) self->_isInitSuccess = ok;
  });
  clock::Clock& c = clock ? *clock : clock::defaultClock();
  const std::chrono::seconds period(theme::FundDistributionStyle().pollSeconds);
  _pollingTimer = c.repeating(period, [self] {
    if (self) async::spawn(self->_loadData());
  });
}

// Dropping the timer ends the polling.
FundDistribution::~FundDistribution() = default;

QCoro::Task<bool> FundDistribution::loadData() { return _loadData(); }

QCoro::Task<bool> FundDistribution::_loadData() {
  const async::Alive alive = async::guard(this);
  if (!_isInitSuccess.value_or(false)) setLoadStatus(LoadStatus::loading);
  const std::uint64_t generation = ++_loadGeneration;
  QCoro::Task<quote::QuoteResult<quote::CapitalDistributionModel>> request =
      quote::CapitalFetchHandler::getCapitalDistribution(_symbol);
  quote::QuoteResult<quote::CapitalDistributionModel> result = co_await std::move(request);
  if (!alive) co_return false;
  const bool current = generation == _loadGeneration;
  if (!result.isSuccess()) {
    if (current) setLoadStatus(LoadStatus::failed);
    co_return false;
  }
  if (current) {
    setModel(std::move(result).success());
    setLoadStatus(LoadStatus::success);
  }
  co_return true;
}

void FundDistribution::setModel(quote::CapitalDistributionModel model) {
  // The unit is settled before the ring and the bars read the record.
  if (distributionUnit(model) == quote::MoneyUnitEnum::hundredMillion) {
    model.unit = quote::MoneyUnitEnum::hundredMillion;
  }
  _model = std::move(model);
  _body->setModel(_model);
  update();
}

void FundDistribution::setLoadStatus(LoadStatus status) {
  if (status == _loadStatus) return;
  _loadStatus = status;
  _statusView->setStatus(status);
}

QString FundDistribution::titleText() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  const QString unit = quote::MoneyUnit::str(distributionUnit(_model), texts);
  return texts.newsTab_capital_distribution() + QStringLiteral("（") + texts.newsTab_unit_rmb(unit) +
         QStringLiteral("）");
}

QString FundDistribution::updateText() const {
  const QString time = _model.time && !_model.time->isEmpty() ? *_model.time : QStringLiteral("--");
  return l10n::L10n::of(this).newsTab_update_time() + QStringLiteral(": ") + time;
}

FundPieChart* FundDistribution::pieChart() const { return _body->pie(); }

FundInOutflow* FundDistribution::inOutflow() const { return _body->bars(); }

QSize FundDistribution::sizeHint() const {
  const theme::FundDistributionStyle& st = theme::FundStyles::of(this).distribution;
  const int body = _body->sizeHint().height();
  return {320, static_cast<int>(std::ceil(st.titleHeight + body + st.dividerWidth))};
}

void FundDistribution::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const theme::FundDistributionStyle& st = theme::FundStyles::of(this).distribution;
  const int title = static_cast<int>(st.titleHeight);
  _statusView->setGeometry(0, title, width(), std::max(0, height() - title - 1));
}

void FundDistribution::paintEvent(QPaintEvent*) {
  const theme::FundDistributionStyle& st = theme::FundStyles::of(this).distribution;
  QPainter p(this);
  p.fillRect(rect(), st.background);
  QFont f = distributionFont(this, st.titlePixelSize);
  f.setWeight(QFont::Medium);
  p.setFont(f);
  p.setPen(st.titleFg);
  p.drawText(QRectF(st.titleInset, 0, width() - 2 * st.titleInset, st.titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
             titleText());
  p.setPen(QPen(st.divider, st.dividerWidth));
  const qreal y = height() - st.dividerWidth / 2;
  p.drawLine(QPointF(st.dividerIndent, y), QPointF(width(), y));
}

}  // namespace qorvi::module::handicap
