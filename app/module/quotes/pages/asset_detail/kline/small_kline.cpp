#include "app/module/quotes/pages/asset_detail/kline/small_kline.h"

#include "app/core/profile/kline_setting_preference.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/kline/kline_setting_builder.h"
#include "app/module/utils/kline/kline_setting_pad.h"
#include "app/module/utils/kline/kline_switch.h"
#include "app/module/utils/kline_chart/component/event/kline_action_controller_impl.h"
#include "app/module/utils/kline_chart/component/event/kline_hotkey_container.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "animation/animation_controller.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/small_kline_style.h"
#include "frame/frame_clock.h"
#include "state/provider_scope.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qorvi::module::quotes {

using module::kline::KLine;
using module::kline::KLineSwitch;
using profile::KLineSettingModel;
using profile::KLineType;

namespace {

const QString kHomeBarKey = QStringLiteral("home");

}  // namespace

// ---------------------------------------------------------------------------
// SmallKLineState

SmallKLineState::SmallKLineState(SmallKLine& owner) : QObject(&owner), _owner(owner) {}

SmallKLineState::~SmallKLineState() = default;

void SmallKLineState::initState() {
  _animatedController = new animation::AnimationController(frame::FrameClock::of(&_owner),
                                                           theme::SmallKLineStyle{}.slide, std::nullopt, this);
  connect(_animatedController, &animation::AnimationController::valueChanged, &_owner, [this] { _owner.placeChart(); });
  renewChart();
}

void SmallKLineState::renewChart() {
  ++_klineKey;
  delete _klineController.data();
  _klineController = new qorvi::kline::KlineChartController(this);
}

void SmallKLineState::didUpdateWidget(const QString& previousSymbol) {
  if (_owner._symbol != previousSymbol) renewChart();
}

void SmallKLineState::dispose() {
  delete _animatedController;
  _animatedController = nullptr;
}

QCoro::Task<bool> SmallKLineState::loadData() {
  const QPointer<qorvi::kline::KlineChartController> controller = _klineController;
  const QString symbol = _owner._symbol;
  if (!controller) co_return false;
  try {
    QCoro::Task<void> refresh = controller->refresh();
    co_await std::move(refresh);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("small kline %1: chart refresh failed: %2").arg(symbol, QString::fromUtf8(e.what())));
    co_return false;
  }
  co_return true;
}

// ---------------------------------------------------------------------------
// SmallKLine

SmallKLine::SmallKLine(QString symbol, core::AssetTargetType targetType, core::MarketType market, QMargins padding,
                       std::optional<base::LoadableKey> key, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _targetType(targetType), _market(market), _padding(padding),
      _key(std::move(key)) {
  setObjectName(QStringLiteral("smallKline"));
  if (_key) _key->attach(this);
  _state = new SmallKLineState(*this);
  const theme::SmallKLineStyle st;

  _column = new QWidget;
  auto* column = new QVBoxLayout(_column);
  column->setContentsMargins(0, 0, 0, qRound(st.bottomMargin));
  column->setSpacing(0);
  _switch = new KLineSwitch({}, _column);
  column->addWidget(_switch);
  _chartHost = new QWidget(_column);
  _chartHost->setObjectName(QStringLiteral("smallKlineChartHost"));
  _chartHost->setFixedHeight(qRound(st.mainHeight));
  _chartHost->installEventFilter(this);
  column->addWidget(_chartHost);
  _padRow = new QWidget(_column);
  _padRow->setFixedHeight(qRound(st.padRowHeight));
  auto* padLayout = new QHBoxLayout(_padRow);
  padLayout->setContentsMargins(0, 0, 0, 0);
  padLayout->setSpacing(0);
  column->addWidget(_padRow);

  _hotkeyContainer = new qorvi::kline::KLineHotkeyContainer(
      _column,
      [state = QPointer<SmallKLineState>(_state)]() -> qorvi::kline::KLineActionController* {
        return state && state->_klineController ? state->_klineController->actionController() : nullptr;
      },
      false);

  _builder = new module::kline::KLineSettingBuilder(
      [this](QWidget*, const KLineSettingModel& settings, profile::KLineSettingPreference* preference) -> QWidget* {
        onSettings(settings, preference);
        return nullptr;
      });
  _builder->setFixedHeight(0);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(_padding);
  layout->setSpacing(0);
  layout->addWidget(_builder);
  layout->addWidget(_hotkeyContainer);

  _state->initState();
  buildChart();
  rebuild();
  (void)theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    if (_chart) _chart->setParams(chartParams());
    update();
  });
}

SmallKLine::~SmallKLine() {
  if (_key && _key->currentWidget() == this) _key->detach();
  _state->dispose();
}

void SmallKLine::setArguments(QString symbol, core::AssetTargetType targetType, core::MarketType market,
                              QMargins padding) {
  const QString previous = _symbol;
  _symbol = std::move(symbol);
  _targetType = targetType;
  _market = market;
  _padding = padding;
  layout()->setContentsMargins(_padding);
  _state->didUpdateWidget(previous);
  if (_symbol != previous) {
    buildChart();  // on the new controller
  } else if (_chart) {
    _chart->setParams(chartParams());
  }
  rebuild();
}

QCoro::Task<bool> SmallKLine::loadData() {
  const QPointer<SmallKLineState> state = _state;
  if (!state) co_return false;
  QCoro::Task<bool> loaded = state->loadData();
  co_return co_await std::move(loaded);
}

KLineType SmallKLine::displayType() const {
  return KLine::displayType(_stored.kLineType, KLine::hasPhase(_market, _targetType));
}

bool SmallKLine::write(const KLineSettingModel::Fields& change) {
  if (!_preference) return false;  // still loading
  return _preference->setValue(_stored.copyWith(change));
}

void SmallKLine::onChartDoubleClicked() {
  CurrentStockManager::instance().updateSelectedStock(_symbol, {.positioning = true});
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(kHomeBarKey);
}

void SmallKLine::onSettings(const KLineSettingModel& settings, profile::KLineSettingPreference* preference) {
  _stored = settings;
  _preference = preference;
  rebuild();
}

void SmallKLine::rebuild() {
  if (!_switch) return;
  const KLineType shown = displayType();
  KLineSwitch::Inputs in;
  in.currentType = shown;
  in.settings = _stored;
  in.barHeight = theme::SmallKLineStyle{}.barHeight;
  in.periodMenuDefault = _stored.portraitDefaultKLineType;
  in.phaseMenuDefault = _stored.usMarketDefaultPhasedKLineType;
  in.hasPhase = KLine::hasPhase(_market, _targetType);
  in.showScaleButtons = true;
  const QPointer<SmallKLine> self(this);
  in.onChanged = [self](KLineType t) {
    if (self) self->write({.kLineType = t});
  };
  in.onPeriodMenuChanged = [self](KLineType t) {
    if (self) self->write({.kLineType = t, .portraitDefaultKLineType = t});
  };
  in.onPhaseMenuChanged = [self](KLineType t) {
    if (self) self->write({.kLineType = t, .usMarketDefaultPhasedKLineType = t});
  };
  in.onLineTypeChanged = [self](profile::LineType type) {
    if (self) self->write({.lineType = type});
  };
  in.onRestorationChanged = [self](profile::Restoration value) {
    if (self) self->write({.restoration = value});
  };
  in.onViewChanged = [self](profile::KLineView view, bool on) {
    if (!self) return;
    std::vector<profile::KLineView> views = self->_stored.views;
    const auto at = std::find(views.begin(), views.end(), view);
    if (on && at == views.end()) views.push_back(view);
    if (!on && at != views.end()) views.erase(at);
    self->write({.views = views});
  };
  in.onScale = [self](qorvi::kline::MainHeaderEvent event) {
    if (!self || !self->_state->_klineController) return;
    qorvi::kline::KlineChartController* c = self->_state->_klineController;
    switch (event) {
      case qorvi::kline::MainHeaderEvent::zoomIn: c->zoomIn(); break;
      case qorvi::kline::MainHeaderEvent::zoomOut: c->zoomOut(); break;
      case qorvi::kline::MainHeaderEvent::recovery: c->recoverZoom(); break;
    }
  };
  _switch->setInputs(std::move(in));

  // Descendants read the period the panel shows.
  state::ProviderScope::of(_column).setEnvironment(shown);

  QWidget* pad = module::kline::syncSettingPad(_pad, _targetType, _stored, [self](const KLineSettingModel::Fields& change) {
    if (self) self->write(change);
  });
  if (pad != _pad) {
    _pad = pad;
    _pad->setObjectName(QStringLiteral("smallKlinePad"));
    static_cast<QHBoxLayout*>(_padRow->layout())->addWidget(_pad);
  }
}

qorvi::kline::KlineChart::Params SmallKLine::chartParams() const {
  const theme::SmallKLineStyle st;
  const theme::AppTheme& appTheme = theme::AppTheme::of(this);
  qorvi::kline::KlineChart::Params p;
  p.theme = qorvi::kline::KLineThemeExtension::fromAppTheme(appTheme).copyWith(st.headerTextSize);
  p.themeType = appTheme.themeType().name();
  p.market = _market;
  p.symbol = _symbol;
  p.targetType = _targetType;
  p.controller = _state->_klineController;
  p.fullScreenEnabled = false;
  p.mainHeight = st.mainHeight;
  p.secondaryRatio = st.secondaryRatio;
  p.config = qorvi::kline::kCompactKLineConfig;
  return p;
}

void SmallKLine::buildChart() {
  delete _chart.data();
  _chart = new qorvi::kline::KlineChart(chartParams(), _chartHost);
  _chart->setObjectName(QStringLiteral("smallKlineChart"));
  watchDoubleClicks(_chart);
  // The chart's height grows with its panes; the host follows it.
  const auto fit = [this] {
    if (_chart) _chartHost->setFixedHeight(std::max(qRound(theme::SmallKLineStyle{}.mainHeight), _chart->sizeHint().height()));
  };
  connect(_chart, &qorvi::kline::KlineChart::rebuilt, this, fit);
  fit();
  _chart->show();
  placeChart();
}

void SmallKLine::watchDoubleClicks(QObject* object) {
  object->installEventFilter(this);
  for (QObject* child : object->children()) {
    if (child->isWidgetType()) watchDoubleClicks(child);
  }
}

void SmallKLine::placeChart() {
  if (!_chart) return;
  const double slid = _state->_animatedController ? _state->_animatedController->value() : 0.0;
  const int w = _chartHost->width();
  _chart->setGeometry(qRound(-slid * w), 0, w, _chartHost->height());
}

bool SmallKLine::event(QEvent* event) {
  // The arrow keys act only while the panel is on screen.
  if (event->type() == QEvent::Show) _hotkeyContainer->setKeysEnabled(true);
  if (event->type() == QEvent::Hide) _hotkeyContainer->setKeysEnabled(false);
  return QWidget::event(event);
}

bool SmallKLine::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _chartHost && event->type() == QEvent::Resize) placeChart();
  // The chart's own parts come and go: each new one is watched too.
  if (event->type() == QEvent::ChildAdded && watched != _chartHost) {
    if (auto* added = static_cast<QChildEvent*>(event)->child(); added && added->isWidgetType()) watchDoubleClicks(added);
  }
  if (event->type() == QEvent::MouseButtonDblClick && watched != _chartHost) {
    onChartDoubleClicked();
    return false;
  }
  return QWidget::eventFilter(watched, event);
}

void SmallKLine::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::SmallKLineStyle::build(theme::AppTheme::of(this).color()).background);
}

}  // namespace qorvi::module::quotes
