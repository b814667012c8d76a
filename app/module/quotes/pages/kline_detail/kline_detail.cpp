#include "app/module/quotes/pages/kline_detail/kline_detail.h"

#include "app/core/utils/symbol_utils.h"
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/env_types/environment_data.h"
#include "app/module/quotes/pages/kline_detail/asset_switcher.h"
#include "app/module/quotes/pages/kline_detail/kline_header.h"
#include "app/module/quotes/pages/kline_detail/tick_handicap.h"
#include "app/module/utils/kline/kline_setting_builder.h"
#include "app/module/utils/kline/kline_settings.h"
#include "app/module/utils/kline/kline_switch.h"
#include "app/module/utils/quotes/utils/models.h"
#include "app/module/utils/quotes/utils/quote_event_listener.h"
#include "app/module/utils/user_account/utils.h"
#include "app/providers/loading_overlay_turns.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/sheet/sliding_panel.h"
#include "app/widgets/stack/slot.h"
#include "animation/animation_controller.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/kline_detail_style.h"
#include "async/spawn.h"
#include "frame/frame_clock.h"
#include "navigator/navigator.h"
#include "state/provider_scope.h"

#include <QApplication>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

namespace {

using profile::KLineSettingModel;
using profile::KLineType;
constexpr char32_t kSettingsGlyph = 0xE614;

theme::KLineDetailStyle pageStyleOf(const QWidget* w) { return theme::KLineDetailStyles::of(w).page; }

// The divider under the period bar.
class BarDivider final : public QWidget {
public:
  explicit BarDivider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::KLineDetailStyle st = pageStyleOf(this);
    QPainter(this).fillRect(QRectF(0, 0, width(), st.dividerWidth), st.divider);
  }
};

// The column at the right edge: a bordered strip with the settings button at
// its top.
class SettingsColumn final : public QWidget {
public:
  SettingsColumn(std::function<void()> onSettings, QWidget* parent)
      : QWidget(parent), _onSettings(std::move(onSettings)) {
    setObjectName(QStringLiteral("kline_detail_settings"));
    setCursor(Qt::PointingHandCursor);
    theme::AppTheme::repaintOnChange(this);
  }
  [[nodiscard]] QRectF buttonRect() const {
    const theme::KLineDetailStyle st = pageStyleOf(this);
    return {0, 0, static_cast<qreal>(width()), st.settingsButtonHeight};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::KLineDetailStyle st = pageStyleOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal b = st.borderWidth;
    p.setPen(QPen(st.divider, b));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(b / 2, b / 2, width() - b, height() - b));
    // The button's own line is at its top edge; none under it.
    const QRectF button = buttonRect();
    p.fillRect(QRectF(0, button.top(), width(), b), st.divider);
    theme::paintIconGlyph(p, button, kSettingsGlyph, st.settingsGlyphSize, st.settingsFg);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && buttonRect().contains(event->position()) && _onSettings) _onSettings();
  }

private:
  std::function<void()> _onSettings;
};

}  // namespace

// ---- page ------------------------------------------------------------------

KLineDetail::KLineDetail(QString assetId, core::AssetTargetType targetType, bool animateEntry, QWidget* parent,
                         clock::Clock& clock)
    : QWidget(parent),
      _assetId(std::move(assetId)),
      _targetType(targetType),
      _market(core::SymbolUtils::market(_assetId)),
      _clock(clock) {
  setObjectName(QStringLiteral("kline_detail"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  theme::AppTheme::repaintOnChange(this);
  const theme::KLineDetailStyle st = pageStyleOf(this);
  _controller = new ::qorvi::kline::KlineChartController(this);
  _lifecycleObserver = app_lifecycle::AppLifecycle::shared().addObserver(
      [self = QPointer<KLineDetail>(this)](app_lifecycle::AppLifecycleState state) {
        if (self && state == app_lifecycle::AppLifecycleState::resumed) self->refresh();
      });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(static_cast<int>(st.contentPadding), 0, static_cast<int>(st.contentPadding), 0);
  layout->setSpacing(0);
  QPointer<KLineDetail> self(this);
  _header = new KLineHeader(
      _assetId, _targetType, [self] { if (self) self->dismiss(); },
      [self] { if (self) async::spawn(self->presentSwitcher()); }, this);
  layout->addWidget(_header);
  buildBar();
  layout->addWidget(_barBox);
  layout->addSpacing(static_cast<int>(st.gap));
  buildBody();
  layout->addWidget(_body, 1);

  _entry = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this),
                                                            std::chrono::milliseconds(st.entryMs));
  connect(_entry.get(), &animation::AnimationController::valueChanged, this, [this](double v) { onEntry(v); });
  // The stored settings: the period bar and the body follow every value.
  _settingsSource = new module::kline::KLineSettingBuilder(
      [self](QWidget*, const KLineSettingModel& settings, profile::KLineSettingPreference* preference) -> QWidget* {
        if (self) {
          self->_preference = preference;
          self->onSettings(settings);
        }
        return nullptr;
      },
      this);
  _settingsSource->setFixedSize(0, 0);
  if (animateEntry) {
    _entry->setValue(0);
    onEntry(0);
    _entry->forward();
  } else {
    _entry->setValue(1);
    onEntry(1);
  }
  // The loading overlay turns with the page once it shows.
  QTimer::singleShot(0, this, [] { providers::EasyLoadingTrunsProvider::instance().setQuarterTurns(1); });
  if (providers::PermissionManager::shared().isDelayQuote(_market)) {
    _refreshTimer = _clock.repeating(std::chrono::seconds(st.refreshSeconds), [self] {
      if (self) self->refresh();
    });
  }
  // Real-time quotes granted or withdrawn while the page is open bring the
  // tick strip in or take it away.
  connect(&providers::PermissionManager::shared(), &state::ChangeNotifier::changed, this, [this] {
    if (_seenSettings && showsSidePanel(_settings) != (_tickHandicap != nullptr)) applyBody(_settings);
  });
  qApp->installEventFilter(this);
}

KLineDetail::~KLineDetail() {
  qApp->removeEventFilter(this);
  // After the frame: the next page may set it again in the same turn.
  QTimer::singleShot(0, qApp, [] { providers::EasyLoadingTrunsProvider::instance().setQuarterTurns(0); });
  app_lifecycle::AppLifecycle::shared().removeObserver(_lifecycleObserver);
  if (_refreshTimer) _refreshTimer->stop();
  _refreshTimer.reset();
}

bool KLineDetail::hasPhase() const {
  return _market == core::MarketType::us && _targetType != core::AssetTargetType::INDEX &&
         _targetType != core::AssetTargetType::plate;
}

KLineType KLineDetail::displayType(const KLineSettingModel& settings) const {
  if (!hasPhase() && profile::isTimeSharing(settings.kLineType)) return KLineType::timeSharing;
  return settings.kLineType;
}

bool KLineDetail::showsSidePanel(const KLineSettingModel& settings) const {
  return profile::isTimeSharing(settings.kLineType) && providers::PermissionManager::shared().isDynamicQuoteEnable(_market) &&
         _targetType != core::AssetTargetType::INDEX && _targetType != core::AssetTargetType::plate;
}

double KLineDetail::entryValue() const { return _entry ? _entry->value() : 1.0; }

void KLineDetail::buildBar() {
  const theme::KLineDetailStyle st = pageStyleOf(this);
  _barBox = new QWidget(this);
  auto* column = new QVBoxLayout(_barBox);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  module::kline::KLineSwitch::Inputs inputs;
  inputs.barHeight = st.barHeight;
  inputs.borderless = true;
  _bar = new module::kline::KLineSwitch(inputs, _barBox);
  _bar->setFixedHeight(static_cast<int>(st.barHeight));
  column->addWidget(_bar);
  column->addSpacing(static_cast<int>(st.barMargin));
  column->addWidget(new BarDivider(_barBox));
}

void KLineDetail::writeSettings(const KLineSettingModel::Fields& fields) {
  // Nothing happens until the stored settings have loaded.
  if (!_preference) return;
  _preference->setValue(_preference->value().copyWith(fields));
}

void KLineDetail::applyBar(const KLineSettingModel& settings, profile::KLineSettingPreference*) {
  const theme::KLineDetailStyle st = pageStyleOf(this);
  QPointer<KLineDetail> self(this);
  module::kline::KLineSwitch::Inputs inputs;
  inputs.currentType = displayType(settings);
  inputs.barHeight = st.barHeight;
  inputs.borderless = true;
  inputs.periodMenuDefault = settings.landscapeDefaultKLineType;
  inputs.phaseMenuDefault = settings.usMarketDefaultPhasedKLineType;
  inputs.hasPhase = hasPhase();
  inputs.settings = settings;
  inputs.showScaleButtons = false;
  inputs.restorationHotKeyEnabled = false;
  // The window keeps no period memory: only the type and the menus' defaults.
  inputs.onChanged = [self](KLineType t) {
    if (self) self->writeSettings({.kLineType = t});
  };
  inputs.onPeriodMenuChanged = [self](KLineType t) {
    if (self) self->writeSettings({.kLineType = t, .landscapeDefaultKLineType = t});
  };
  inputs.onPhaseMenuChanged = [self](KLineType t) {
    if (self) self->writeSettings({.kLineType = t, .usMarketDefaultPhasedKLineType = t});
  };
  // The display and adjustment menus act here too: a choice that changed
  // nothing would look broken.
  inputs.onViewChanged = [self](profile::KLineView view, bool shown) {
    if (!self || !self->_preference) return;
    std::vector<profile::KLineView> views = self->_preference->value().views;
    const auto at = std::find(views.begin(), views.end(), view);
    if (shown && at == views.end()) views.push_back(view);
    if (!shown && at != views.end()) views.erase(at);
    self->writeSettings({.views = views});
  };
  inputs.onLineTypeChanged = [self](profile::LineType type) {
    if (self) self->writeSettings({.lineType = type});
  };
  inputs.onRestorationChanged = [self](profile::Restoration restoration) {
    if (self) self->writeSettings({.restoration = restoration});
  };
  _bar->setInputs(std::move(inputs));
}

void KLineDetail::buildBody() {
  const theme::KLineDetailStyle st = pageStyleOf(this);
  _body = new QWidget(this);
  _body->setObjectName(QStringLiteral("kline_detail_body"));
  _chartArea = new QWidget(_body);
  _chartArea->setObjectName(QStringLiteral("kline_detail_chart_area"));
  auto* chartLayout = new QVBoxLayout(_chartArea);
  chartLayout->setContentsMargins(0, 0, 0, 0);
  ::qorvi::kline::KlineChart::Params params;
  params.theme = ::qorvi::kline::KLineThemeExtension::fromAppTheme(theme::AppTheme::of(this));
  params.market = _market;
  params.symbol = _assetId;
  params.targetType = _targetType;
  params.controller = _controller;
  params.fullScreenEnabled = true;
  QPointer<KLineDetail> self(this);
  params.fullScreenHandler = [self](bool on) {
    if (self) self->handleFullscreen(on);
  };
  params.secondaryRatio = 0.25;
  params.config = ::qorvi::kline::kDefaultKLineConfig;
  _chart = new ::qorvi::kline::KlineChart(std::move(params), _chartArea);
  chartLayout->addWidget(_chart);

  _sideStrip = new QWidget(_body);
  _sideStrip->setObjectName(QStringLiteral("kline_detail_side"));
  _settingsColumn = new SettingsColumn([self] { if (self) async::spawn(self->presentSetting()); }, _sideStrip);
  _settingsButton = _settingsColumn;
  (void)st;
}

void KLineDetail::onSettings(const KLineSettingModel& settings) {
  const bool shortList = settings.kLineType == KLineType::timeSharing || settings.kLineType == KLineType::fiveDay;
  const auto& inUse = shortList ? settings.timeSharingIndices : settings.kLineSecondaryIndices;
  const auto& previous = shortList ? _lastTimeSharing : _lastSecondary;
  if (inUse.empty() || !_seenSettings || previous.empty()) ++_rebuilds;
  _seenSettings = true;
  _lastTimeSharing = settings.timeSharingIndices;
  _lastSecondary = settings.kLineSecondaryIndices;
  _settings = settings;
  applyBar(settings, _preference);
  applyBody(settings);
}

void KLineDetail::applyBody(const KLineSettingModel& settings) {
  const KLineType shown = displayType(settings);
  state::ProviderScope::of(_body)
      .setEnvironment(shown)
      .setEnvironment(_market)
      .setEnvironment(_AssetId{_assetId})
      .setEnvironment(_targetType);
  if (showsSidePanel(settings)) {
    if (!_tickHandicap) {
      _tickHandicap = new TickHandicap(_assetId, shown, nullptr, _clock);
      _slotScope = new ui::SlotScope(_tickHandicap, QStringLiteral("klineDetailSide"), _sideStrip);
      connect(_slotScope, &ui::SlotScope::slotCountChanged, this, [this] { placeBody(); });
      _slotScope->show();
    } else {
      _tickHandicap->setKLineType(shown);
    }
  } else if (_slotScope) {
    _slotScope->deleteLater();
    _slotScope->hide();
    _slotScope = nullptr;
    _tickHandicap = nullptr;
  }
  placeBody();
}

void KLineDetail::placeBody() {
  if (!_body) return;
  const theme::KLineDetailStyle st = pageStyleOf(this);
  const qreal height = std::max<qreal>(0, _body->height() - st.bodyBottom);
  const bool shortList = profile::isTimeSharing(_settings.kLineType) || _settings.kLineType == KLineType::fiveDay;
  const auto& relevant = shortList ? _settings.timeSharingIndices : _settings.kLineSecondaryIndices;
  const double main = relevant.empty() ? height : height * 0.75;
  if (std::abs(main - _mainHeight) > 0.5 && main > 0) {
    _mainHeight = main;
    ::qorvi::kline::KlineChart::Params params = _chart->params();
    params.mainHeight = main;
    _chart->setParams(std::move(params));
  }
  // The strip holds the tick panel once a slot in it has content.
  const bool panel = _slotScope != nullptr && _slotScope->slotCount() > 0;
  const qreal panelWidth = panel ? st.sideMargin + st.sidePanelWidth : 0;
  const qreal stripWidth = panelWidth + st.sideMargin + st.settingsWidth;
  const qreal v = entryValue();
  const qreal chartWidth = std::max<qreal>(0, _body->width() - stripWidth);
  _chartArea->setGeometry(QRectF((v - 1) * chartWidth, 0, chartWidth, height).toRect());
  _sideStrip->setGeometry(QRectF(chartWidth + (1 - v) * stripWidth, 0, stripWidth, height).toRect());
  if (_slotScope) {
    _slotScope->setGeometry(QRectF(st.sideMargin, 0, panel ? st.sidePanelWidth : 0, height).toRect());
  }
  _settingsColumn->setGeometry(QRectF(panelWidth + st.sideMargin, 0, st.settingsWidth, height).toRect());
}

void KLineDetail::onEntry(double value) {
  // Content fades in on an ease-out curve; no effect once it stands.
  const double opacity = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(value);
  if (value >= 1.0) {
    setGraphicsEffect(nullptr);
  } else {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    if (!effect) {
      effect = new QGraphicsOpacityEffect(this);
      setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
  }
  placeBody();
}

void KLineDetail::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBody();
}

void KLineDetail::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), pageStyleOf(this).background); }

bool KLineDetail::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && (w == _chartArea || _chartArea->isAncestorOf(w)) && !_settingsOpen) dismiss();
  }
  return QWidget::eventFilter(watched, event);
}

void KLineDetail::refresh() {
  ++_refreshes;
  async::spawn(_controller->refresh());
}

void KLineDetail::dismiss() {
  if (_dismissing) return;
  _dismissing = true;
  _entry->reverse([self = QPointer<KLineDetail>(this)] {
    if (!self) return;
    if (navigator::Navigator* nav = navigator::Navigator::of(self)) (void)nav->pop();
  });
}

void KLineDetail::handleFullscreen(bool fullscreen) {
  if (!fullscreen && !_settingsOpen) dismiss();
}

QCoro::Task<void> KLineDetail::presentSetting() {
  QPointer<KLineDetail> self(this);
  _settingsOpen = true;
  placeBody();
  // The builder and the task are named: GCC 12 destroys the temporaries of
  // an awaited call twice.
  ui::DialogBuilder drawer = [](QWidget* parent, ui::DialogContext) -> QWidget* {
    return module::kline::KLineSettings::create(1, parent);
  };
  QCoro::Task<QVariant> closed = showDialogSlideFromRotate(this, std::move(drawer), true);
  (void)co_await std::move(closed);
  if (!self) co_return;
  self->_settingsOpen = false;
  self->placeBody();
}

QCoro::Task<void> KLineDetail::presentSwitcher() {
  QCoro::Task<void> closed = AssetSwitcher::show(this, _assetId);
  co_await std::move(closed);
}

// ---- loader ----------------------------------------------------------------

KLineDetailLoader::KLineDetailLoader(Arguments arguments, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _assetId(arguments.assetId), _targetType(arguments.targetType), _clock(clock) {
  setObjectName(QStringLiteral("kline_detail_loader"));
  env_types::withAssetList(this, arguments.assetList);
  env_types::withAssetDetailScene(this, arguments.scene);
  auto* listener = QuoteEventListener<AssetDetailSwitchAsset>(
      nullptr,
      [this](const AssetDetailSwitchAsset& event) {
        if (event.assetId.compare(_assetId, Qt::CaseInsensitive) == 0) return;
        _assetId = event.assetId;
        _targetType = event.targetType;
        showPage(false);
      },
      this);
  listener->setFixedSize(0, 0);
  showPage(true);
}

void KLineDetailLoader::showPage(bool animate) {
  if (_detail) {
    _detail->hide();
    _detail->deleteLater();
  }
  _detail = new KLineDetail(_assetId, _targetType, animate, this, _clock);
  _detail->setGeometry(rect());
  _detail->show();
  ++_pages;
}

void KLineDetailLoader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_detail) _detail->setGeometry(rect());
}

}  // namespace qorvi::module::quotes
