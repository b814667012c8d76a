#include "app/module/utils/kline/kline.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/core/controller/app_controller.h"
#include "app/core/profile/kline_setting_preference.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/env_types/asset_detail_scene.h"
#include "app/module/env_types/environment_data.h"
#include "app/module/utils/kline/kline_setting_builder.h"
#include "app/module/utils/kline/kline_setting_pad.h"
#include "app/module/utils/kline/kline_switch.h"
#include "app/module/utils/kline/kline_type_extension.h"
#include "app/module/utils/kline_chart/component/event/kline_action_controller_impl.h"
#include "app/module/utils/kline_chart/component/event/kline_hotkey_container.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app/widgets/refresh/refresh_container.h"
#include "animation/animation_controller.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/kline_switch_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "frame/frame_clock.h"
#include "hot_keys/hot_key_widget.h"
#include "state/provider_scope.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::module::kline {

using profile::KLineSettingModel;
using profile::KLineType;
using profile::KLineView;

namespace {

const QString kRefreshGroup = QStringLiteral("kLineRefreshGroup");
const QString kChangeKline = QStringLiteral("marketChangeKline");
const QString kChangePeriod = QStringLiteral("marketChangePeriod");
const QString kDetailRoute = QStringLiteral("/quotes/kline_detail");

// The full-screen button: four corner marks, hand cursor, acts on release
// over the button.
class FullScreenButton final : public QWidget {
public:
  FullScreenButton(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("klineFullScreen"));
    const theme::KLineSectionStyle st;
    setFixedSize(qRound(st.fullScreenButton), qRound(st.fullScreenButton));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::KLineSectionStyle st = theme::KLineSectionStyle::build(theme::AppTheme::of(this).color());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(underMouse() ? st.fullScreenHover : st.fullScreenColor, st.fullScreenStroke, Qt::SolidLine,
                  Qt::SquareCap, Qt::MiterJoin));
    const qreal g = st.fullScreenGlyph;
    const QRectF box(QPointF((width() - g) / 2.0, (height() - g) / 2.0), QSizeF(g, g));
    const qreal arm = g * 0.36;
    QPainterPath path;
    const auto corner = [&](QPointF at, qreal dx, qreal dy) {
      path.moveTo(at + QPointF(dx * arm, 0));
      path.lineTo(at);
      path.lineTo(at + QPointF(0, dy * arm));
    };
    corner(box.topLeft(), 1, 1);
    corner(box.topRight(), -1, 1);
    corner(box.bottomLeft(), 1, -1);
    corner(box.bottomRight(), -1, -1);
    p.drawPath(path);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
  }

private:
  std::function<void()> _onTap;
};

// Later fields of `extra` win over `base`.
KLineSettingModel::Fields merged(KLineSettingModel::Fields base, const KLineSettingModel::Fields& extra) {
  if (extra.views) base.views = extra.views;
  if (extra.restoration) base.restoration = extra.restoration;
  if (extra.lineType) base.lineType = extra.lineType;
  if (extra.kLineType) base.kLineType = extra.kLineType;
  if (extra.lastPeriodKLineType) base.lastPeriodKLineType = extra.lastPeriodKLineType;
  if (extra.usMarketDefaultPhasedKLineType) base.usMarketDefaultPhasedKLineType = extra.usMarketDefaultPhasedKLineType;
  if (extra.portraitDefaultKLineType) base.portraitDefaultKLineType = extra.portraitDefaultKLineType;
  if (extra.landscapeDefaultKLineType) base.landscapeDefaultKLineType = extra.landscapeDefaultKLineType;
  if (extra.timeSharingIndices) base.timeSharingIndices = extra.timeSharingIndices;
  if (extra.kLineMainIndices) base.kLineMainIndices = extra.kLineMainIndices;
  if (extra.kLineSecondaryIndices) base.kLineSecondaryIndices = extra.kLineSecondaryIndices;
  if (extra.crossLine) base.crossLine = extra.crossLine;
  return base;
}

}  // namespace

// ---------------------------------------------------------------------------
// KLineState

KLineState::KLineState(KLine& section) : QObject(&section), _section(section) {}

KLineState::~KLineState() = default;

void KLineState::start() {
  _closed = true;
  renewChart();
  if (_section._options.customSetting) listenTo(_section._options.customSetting);
}

void KLineState::renewChart() {
  ++_chartKey;
  delete _controller.data();
  _controller = new qorvi::kline::KlineChartController(this);
}

void KLineState::listenTo(const qorvi::kline::KlineChart::SettingsStream& subject) {
  _customSubscription.cancel();
  _listened = subject;
  if (!subject) return;
  // The subject replays its value: the first delivery is the current one.
  _customSubscription = subject->stream().listen([this](const KLineSettingModel&) { _section.rebuild(); });
}

QCoro::Task<bool> KLineState::loadData() {
  QPointer<qorvi::kline::KlineChartController> controller = _controller;
  if (!controller) co_return false;
  try {
    QCoro::Task<void> refresh = controller->refresh();
    co_await std::move(refresh);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("kline %1: chart refresh failed: %2").arg(_section._assetId, QString::fromUtf8(e.what())));
    co_return false;
  }
  co_return true;
}

void KLineState::openSlide() {
  if (!_closed) return;
  _closed = false;
  if (!_animation) {
    _animation = new animation::AnimationController(frame::FrameClock::of(&_section),
                                                    theme::KLineSectionStyle{}.slide, std::nullopt, this);
    connect(_animation, &animation::AnimationController::valueChanged, &_section, [this] { _section.placeChart(); });
  }
  _animation->forward();
}

void KLineState::closeSlide() {
  if (_closed) return;
  _closed = true;
  if (_animation) _animation->reverse();
}

QCoro::Task<void> KLineState::showDetail() {
  const async::Alive alive = async::guard(this);
  openSlide();
  if (auto* app = controller::AppController::instance()) {
    QVariantMap arguments{{QStringLiteral("assetId"), _section._assetId},
                          {QStringLiteral("targetType"), QVariant::fromValue(_section._targetType)}};
    if (const std::optional<QStringList> list = env_types::assetList(&_section)) {
      arguments.insert(QStringLiteral("assetList"), *list);
    }
    if (const auto scene = env_types::assetDetailScene<env_types::AssetDetailScene>(&_section)) {
      arguments.insert(QStringLiteral("scene"), QVariant::fromValue(*scene));
    }
    try {
      QCoro::Task<QVariant> closed = app->push(kDetailRoute, controller::RouteArguments(std::move(arguments)));
      (void)co_await std::move(closed);
    } catch (const std::exception& e) {
      // The chart must not stay slid out when the page could not open.
      app_core::QORVLog::warning(
          QStringLiteral("kline %1: full-screen chart did not open: %2").arg(_section._assetId, QString::fromUtf8(e.what())));
    }
  }
  if (!alive) co_return;
  closeSlide();
}

void KLineState::handleFullScreen(bool fullScreen) {
  if (fullScreen) {
    async::spawn(showDetail());
  } else {
    closeSlide();
  }
  if (_repaintHandler) _repaintHandler();
}

// ---------------------------------------------------------------------------
// KLine

KLine::KLine(QString assetId, core::MarketType market, core::AssetTargetType targetType, Options options,
             QWidget* parent)
    : QWidget(parent), _assetId(std::move(assetId)), _market(market), _targetType(targetType),
      _options(std::move(options)) {
  setObjectName(QStringLiteral("kline"));
  _state = new KLineState(*this);
  if (_options.key) _options.key->attach(this);

  const theme::KLineSectionStyle st;
  _column = new QWidget;
  auto* column = new QVBoxLayout(_column);
  column->setContentsMargins(0, 0, 0, qRound(st.bottomMargin));
  column->setSpacing(0);

  _switch = new KLineSwitch({}, nullptr);
  _periodHotKeys = new hot_keys::HotKeyWidget({kChangeKline, kChangePeriod},
                                              [this](const hot_keys::HotKey& key) { handleHotKey(key.id()); },
                                              _switch, _column);
  _periodHotKeys->setObjectName(QStringLiteral("klinePeriodHotKeys"));
  column->addWidget(_periodHotKeys);

  _chartHost = new QWidget(_column);
  _chartHost->setObjectName(QStringLiteral("klineChartHost"));
  _chartHost->installEventFilter(this);
  column->addWidget(_chartHost, 1);

  _padRow = new QWidget(_column);
  _padRow->setFixedHeight(qRound(st.padRowHeight));
  auto* padLayout = new QHBoxLayout(_padRow);
  padLayout->setContentsMargins(0, 0, 0, 0);
  padLayout->setSpacing(0);
  padLayout->addStretch(1);
  _fullScreenButton = new FullScreenButton(
      [state = QPointer<KLineState>(_state)] {
        // One page at a time: the chart is still out while one is open.
        if (!state || !state->isClosed()) return;
        (void)config::statistic::SelfSelectTabEvent::clickKlineFullScreen().report();
        state->handleFullScreen(true);
      },
      _padRow);
  padLayout->addWidget(_fullScreenButton);
  column->addWidget(_padRow);

  _hotkeyContainer = new qorvi::kline::KLineHotkeyContainer(
      _column,
      [this]() -> qorvi::kline::KLineActionController* {
        return _state->controller() ? _state->controller()->actionController() : nullptr;
      },
      _options.hotKeyEnable);

  // The builder only supplies the stored record and its handle; the section
  // lays itself out.
  _builder = new KLineSettingBuilder([this](QWidget*, const KLineSettingModel& settings,
                                            profile::KLineSettingPreference* preference) -> QWidget* {
    onBuilderSettings(settings, preference);
    return nullptr;
  });
  _builder->setFixedHeight(0);

  auto* body = new QWidget;
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->setSpacing(0);
  bodyLayout->addWidget(_builder);
  bodyLayout->addWidget(_hotkeyContainer, 1);

  _refresh = new ui::RefreshContainer(
      body,
      [state = QPointer<KLineState>(_state)]() -> QCoro::Task<void> {
        if (!state) co_return;
        QPointer<qorvi::kline::KlineChartController> controller = state->controller();
        if (!controller) co_return;
        QCoro::Task<void> refresh = controller->refresh();
        co_await std::move(refresh);
      },
      kRefreshGroup, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(_refresh);

  _state->start();
  buildChart();
  rebuild();
  (void)theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    updateChartParams();
    update();
  });
}

KLine::~KLine() {
  if (_options.key && _options.key->currentWidget() == this) _options.key->detach();
}

void KLine::setArguments(QString assetId, core::MarketType market, core::AssetTargetType targetType,
                         Options options) {
  const bool newAsset = assetId != _assetId;
  const bool newSubject = options.customSetting && options.customSetting != _options.customSetting;
  _assetId = std::move(assetId);
  _market = market;
  _targetType = targetType;
  if (_options.key && !(options.key && *options.key == *_options.key)) _options.key->detach();
  _options = std::move(options);
  if (_options.key) _options.key->attach(this);
  _hotkeyContainer->setKeysEnabled(_options.hotKeyEnable);
  if (newSubject) _state->listenTo(_options.customSetting);
  if (newAsset) {
    // A fresh controller for the new security: the old one drives nothing.
    _state->renewChart();
    if (_options.keepsChart && _chart) {
      updateChartParams();
    } else {
      buildChart();
    }
  } else {
    updateChartParams();
  }
  rebuild();
}

QCoro::Task<bool> KLine::loadData() {
  QPointer<KLineState> state = _state;
  if (!state) co_return false;
  QCoro::Task<bool> loaded = state->loadData();
  co_return co_await std::move(loaded);
}

bool KLine::hasPhase(core::MarketType market, core::AssetTargetType targetType) {
  return market == core::MarketType::us && targetType != core::AssetTargetType::INDEX &&
         targetType != core::AssetTargetType::plate;
}

bool KLine::hasPhase() const { return hasPhase(_market, _targetType); }

KLineSettingModel KLine::settingsInForce() const {
  if (_options.customSetting) return _options.customSetting->valueOrNull().value_or(KLineSettingModel{});
  return _stored;
}

KLineType KLine::displayType(KLineType stored, bool hasPhase) {
  return !hasPhase && profile::isTimeSharing(stored) ? KLineType::timeSharing : stored;
}

KLineType KLine::displayType() const { return displayType(settingsInForce().kLineType, hasPhase()); }

double KLine::mainHeight(double totalHeight) {
  const theme::KLineSectionStyle st;
  return std::max(st.minMainHeight, totalHeight - st.heightReserve);
}

bool KLine::write(const KLineSettingModel::Fields& change) {
  if (_options.customSetting) {
    const KLineSettingModel current = _options.customSetting->valueOrNull().value_or(KLineSettingModel{});
    _options.customSetting->add(current.copyWith(change));
    return true;
  }
  if (_preference) {
    return _preference->setValue(_stored.copyWith(change));
  }
  // The stored settings are still loading.
  return false;
}

bool KLine::writePeriod(KLineType type, KLineSettingModel::Fields extra) {
  KLineSettingModel::Fields change;
  change.kLineType = type;
  if (!profile::isTimeSharing(type)) change.lastPeriodKLineType = type;
  return write(merged(change, extra));
}

bool KLine::writeView(KLineView view, bool on) {
  std::vector<KLineView> views = settingsInForce().views;
  const auto at = std::find(views.begin(), views.end(), view);
  if (on && at == views.end()) views.push_back(view);
  if (!on && at != views.end()) views.erase(at);
  return write({.views = views});
}

void KLine::handleHotKey(const QString& id) {
  if (!_options.hotKeyEnable) return;
  const KLineSettingModel settings = settingsInForce();
  const KLineType current = settings.kLineType;
  const bool toggle = id == kChangeKline || (id == kChangePeriod && profile::isTimeSharing(current));
  if (toggle) {
    if (profile::isTimeSharing(current)) {
      writePeriod(settings.lastPeriodKLineType.value_or(KLineType::dayKLine));
    } else {
      writePeriod(hasPhase() ? settings.usMarketDefaultPhasedKLineType : KLineType::inTimeSharing);
    }
    return;
  }
  if (id == kChangePeriod) {
    writePeriod(KLineTypeExtension::nextKlineType(settings.lastPeriodKLineType.value_or(current)));
  }
}

void KLine::onBuilderSettings(const KLineSettingModel& settings, profile::KLineSettingPreference* preference) {
  _stored = settings;
  _preference = preference;
  // A host with its own settings shows none of the stored ones.
  if (_options.customSetting) return;
  rebuild();
}

void KLine::rebuild() {
  if (!_switch) return;
  ++_rebuilds;
  const KLineSettingModel settings = settingsInForce();
  const KLineType shown = displayType();
  const bool phases = hasPhase();

  KLineSwitch::Inputs in;
  in.currentType = shown;
  in.settings = settings;
  in.barHeight = theme::KLineSectionStyle{}.barHeight;
  in.borderless = false;
  in.periodMenuDefault = settings.portraitDefaultKLineType;
  in.phaseMenuDefault = settings.usMarketDefaultPhasedKLineType;
  in.hasPhase = phases;
  in.hideDisplayOptions = false;
  in.showScaleButtons = false;
  in.restorationHotKeyEnabled = _options.hotKeyEnable;
  const QPointer<KLine> self(this);
  in.onChanged = [self](KLineType t) {
    if (self) self->writePeriod(t);
  };
  in.onPeriodMenuChanged = [self](KLineType t) {
    if (self) self->writePeriod(t, {.portraitDefaultKLineType = t});
  };
  in.onPhaseMenuChanged = [self](KLineType t) {
    if (self) self->writePeriod(t, {.usMarketDefaultPhasedKLineType = t});
  };
  in.onLineTypeChanged = [self](profile::LineType type) {
    if (self) self->write({.lineType = type});
  };
  in.onViewChanged = [self](KLineView view, bool on) {
    if (self) self->writeView(view, on);
  };
  in.onRestorationChanged = [self](profile::Restoration value) {
    if (self) self->write({.restoration = value});
  };
  _switch->setInputs(std::move(in));
  _periodHotKeys->setHotKeysEnabled(_options.hotKeyEnable);

  // Descendants read the type the section shows.
  state::ProviderScope::of(_column).setEnvironment(shown);

  // The pads under the chart.
  QWidget* pad = syncSettingPad(_pad, _targetType, settings, [self](const KLineSettingModel::Fields& change) {
    if (self) self->write(change);
  });
  if (pad != _pad) {
    _pad = pad;
    _pad->setObjectName(QStringLiteral("klinePad"));
    static_cast<QHBoxLayout*>(_padRow->layout())->insertWidget(0, _pad);
  }
}

qorvi::kline::KlineChart::Params KLine::chartParams() const {
  const theme::KLineSectionStyle st;
  const theme::AppTheme& appTheme = theme::AppTheme::of(this);
  qorvi::kline::KlineChart::Params p;
  p.theme = qorvi::kline::KLineThemeExtension::fromAppTheme(appTheme);
  p.themeType = appTheme.themeType().name();
  p.market = core::SymbolUtils::market(_assetId);
  p.symbol = _assetId;
  p.targetType = _targetType;
  p.controller = _state->controller();
  p.fullScreenEnabled = false;
  const QPointer<KLineState> state = _state;
  p.fullScreenHandler = [state](bool on) {
    if (state) state->handleFullScreen(on);
  };
  p.repaintHandlerCallback = [state](std::function<void()> handler) {
    if (state) state->setRepaintHandler(std::move(handler));
  };
  p.mainHeight = mainHeight(_options.totalHeight);
  p.secondaryRatio = st.secondaryRatio;
  p.config = qorvi::kline::kDefaultKLineConfig;
  p.config.crossLinePanelInside = _options.showCrossLinePopup;
  p.klineSettings = _options.customSetting;
  p.onKLineEvent = _options.onKLineEvent;
  return p;
}

void KLine::buildChart() {
  delete _chart.data();
  _chart = new qorvi::kline::KlineChart(chartParams(), _chartHost);
  _chart->setObjectName(QStringLiteral("klineChart"));
  _chart->show();
  placeChart();
}

void KLine::updateChartParams() {
  if (_chart) _chart->setParams(chartParams());
}

void KLine::placeChart() {
  if (!_chart) return;
  const double slid = _state->animation() ? _state->animation()->value() : 0.0;
  const int w = _chartHost->width();
  _chart->setGeometry(qRound(-slid * w), 0, w, _chartHost->height());
}

bool KLine::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _chartHost && event->type() == QEvent::Resize) placeChart();
  return QWidget::eventFilter(watched, event);
}

void KLine::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::KLineSectionStyle::build(theme::AppTheme::of(this).color()).background);
}

}  // namespace qorvi::module::kline
