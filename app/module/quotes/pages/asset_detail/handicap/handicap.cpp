#include "app/module/quotes/pages/asset_detail/handicap/handicap.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/core/events/events.h"
#include "app/core/profile/app_profile_builder.h"
#include "app/core/utils/app_utils.h"
#include "app/module/utils/handicap/fund/fund_distribution.h"
#include "app/module/utils/handicap/fund/fund_flows.h"
#include "app/module/utils/handicap/handicap_broker.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/handicap/level_switch.h"
#include "app/module/utils/kline/kline_setting_builder.h"
#include "app/module/utils/quotes/quote_window_openers.h"
#include "app/module/utils/ticks/tick_trade.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/panel/section_header.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_style.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

using Composition = Handicap::Composition;
using handicap::LevelSwitchProfileAdapter;
using handicap::LevelSwitchType;

// An empty part a builder hands back when it updates the tab's parts in place.
QWidget* marker(QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setFixedSize(0, 0);
  return w;
}

}  // namespace

Handicap::Handicap(QString symbol, core::AssetTargetType targetType, core::MarketType market, bool inDetail,
                   ui::CaptureController* captureController, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _targetType(targetType), _market(market), _inDetail(inDetail),
      _captureController(captureController) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The chart settings only choose the tick panel's session.
  _settings = new module::kline::KLineSettingBuilder(
      [this](QWidget* parent, const profile::KLineSettingModel& settings, profile::KLineSettingPreference*) {
        applyKLineType(settings.kLineType);
        return marker(parent);
      },
      this);
  _settings->setFixedHeight(0);
  layout->addWidget(_settings);

  _body = new QWidget;
  _column = new QVBoxLayout(_body);
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(0);
  _capture = new ui::CaptureDetector(_body, {.enabled = false, .controller = nullptr, .index = kCaptureIndex}, this);
  layout->addWidget(_capture);
  layout->addStretch(1);
  _composition = compose(_symbol, _targetType, _market);
  build();
  updateCapture();

  // The page rebuilds on every change of the rights; the tab follows by itself.
  connect(&providers::PermissionManager::shared(), &state::ChangeNotifier::changed, this, [this] { recompose(); });
}

Handicap::~Handicap() = default;

Composition Handicap::compose(const QString& symbol, core::AssetTargetType targetType, core::MarketType market) {
  const providers::PermissionManager& rights = providers::PermissionManager::shared();
  Composition c;
  c.realTime = rights.isDynamicQuoteEnable(market);
  c.permitted = rights.getHandicapLevel(symbol);
  const quote::QuoteModelPtr cached = quote::CacheManager::shared().getQuoteModel(symbol);
  c.hongKongStock = quote::QuoteModelCValue::isHKStock(*cached);
  c.singleLevelHongKong = c.hongKongStock && c.permitted == profile::Level::one;
  c.indexOrPlate = targetType == core::AssetTargetType::INDEX || targetType == core::AssetTargetType::plate;
  return c;
}

std::vector<base::LoadableKey> Handicap::loadableKeys() const {
  return {_tickTradeKey, _handicapLevelKey, _handicapBrokerKey, _fundDistributionKey, _fundFlowsKey, _grandBrokerKey};
}

void Handicap::recompose() {
  const Composition next = compose(_symbol, _targetType, _market);
  if (next == _composition) return;
  const Composition before = _composition;
  _composition = next;
  // Parts whose configuration follows the rights are made anew; the others stay.
  if (!next.showsTickTrade()) delete _tickTrade;
  if (next.realTime != before.realTime || next.permitted != before.permitted) {
    delete _levelTitle;
    delete _level;
  }
  if (!next.showsBrokers() || next.permitted != before.permitted) {
    delete _brokerTitle;
    delete _brokerDepth;
    delete _broker;
  }
  build();
}

void Handicap::setSymbol(QString symbol, core::AssetTargetType targetType, core::MarketType market) {
  if (symbol == _symbol && targetType == _targetType && market == _market) return;
  _symbol = std::move(symbol);
  _targetType = targetType;
  _market = market;
  clearParts();
  _composition = compose(_symbol, _targetType, _market);
  build();
}

void Handicap::clearParts() {
  while (_column->count() > 0) delete _column->takeAt(0);
  for (QWidget* part : std::initializer_list<QWidget*>{_tickTrade, _levelTitle, _level, _brokerTitle, _brokerDepth, _broker,
                                                       _fundDistribution, _fundFlowHeader, _fundFlows}) {
    delete part;
  }
}

void Handicap::build() {
  const Composition& c = _composition;
  const l10n::L10n texts = l10n::L10n::of(this);

  if (c.showsTickTrade() && !_tickTrade) {
    _tickTrade = new ticks::TickTrade(_symbol, _market, _kLineType);
    _tickTradeKey.attach(_tickTrade.data());
  }
  if (!_levelTitle) {
    if (c.showsDepthSwitch()) {
      _levelSwitch = new LevelSwitchProfileAdapter(_market, LevelSwitchType::handicap, c.permitted, false);
    }
    _levelTitle = new HandicapTitleRow(texts.tradePage_handicapText1(), texts.tradePage_handicapText2(), _levelSwitch);
  }
  if (!_level) {
    const QPointer<Handicap> self(this);
    handicap::HandicapLevelProfileAdapter::Config config;
    config.symbol = _symbol;
    config.market = _market;
    config.onLevelTap = [self](const quote::OrderListElement& e) {
      if (self) self->onLevelTap(e);
    };
    config.realTime = c.realTime;
    config.layout = core::HandicapType::horizontalStock;
    config.permitted = c.permitted;
    _level = new handicap::HandicapLevelProfileAdapter(std::move(config));
    _handicapLevelKey.attach(_level->level());
  }
  if (c.showsBrokers() && !_broker) {
    _brokerSwitch = new LevelSwitchProfileAdapter(_market, LevelSwitchType::broker, c.permitted, false);
    _brokerTitle = new HandicapTitleRow(texts.tradePage_handicapText3(), texts.tradePage_handicapText4(), _brokerSwitch);
    const profile::Level permitted = *c.permitted;
    // The queue is made once; a new stored depth only changes its rows.
    _brokerDepth = new profile::AppProfileBuilder(
        [this, permitted](QWidget* parent, const profile::AppProfile& profile, profile::AppProfilePreference*) {
          const profile::Level depth = profile.getHKBrokenLevel(_market, permitted);
          if (_broker) {
            _broker->setDepth(depth);
          } else {
            _broker = new handicap::HandicapBroker(_symbol, depth);
          }
          return marker(parent);
        });
    _brokerDepth->setFixedHeight(0);
    if (!_broker) _broker = new handicap::HandicapBroker(_symbol, profile::AppProfile{}.getHKBrokenLevel(_market, permitted));
    _handicapBrokerKey.attach(_broker.data());
  }
  if (!_fundDistribution) {
    _fundDistribution = new handicap::FundDistribution(_symbol);
    _fundDistributionKey.attach(_fundDistribution.data());
  }
  if (!_fundFlowHeader) {
    const QPointer<Handicap> self(this);
    _fundFlowHeader = new ui::SectionHeader(texts.quotes_assetDetail_handicap_fundFlow(), texts.selfTab_fundflow_detail(),
                                            [self] {
                                              if (self) self->openFundFlowDetail();
                                            });
  }
  if (!_fundFlows) _fundFlows = new handicap::FundFlows(_symbol, _market, _fundFlowsKey);
  place();
}

void Handicap::place() {
  while (_column->count() > 0) delete _column->takeAt(0);
  const auto add = [this](QWidget* part) {
    if (part) _column->addWidget(part);
  };
  add(_tickTrade);
  add(_levelTitle);
  add(_level);
  add(_brokerTitle);
  add(_brokerDepth);
  add(_broker);
  add(_fundDistribution);
  add(_fundFlowHeader);
  add(_fundFlows);
}

void Handicap::applyKLineType(const std::optional<profile::KLineType>& type) {
  if (type == _kLineType) return;
  _kLineType = type;
  if (_tickTrade) _tickTrade->setKLineType(type);
}

void Handicap::onLevelTap(const quote::OrderListElement& element) const {
  const double price = element.price && std::isfinite(*element.price) ? *element.price : 0;
  AppUtils::instance().eventBus().fire(
      events::HandicapPriceToTradeEvent{QString::fromLatin1(events::kToStockDetail), _symbol, price});
}

void Handicap::openFundFlowDetail() const {
  const Json quote = quote::CacheManager::shared().getQuoteModel(_symbol)->toJson();
  QuoteWindowOpeners::f10(quote, 0, 0);
  (void)config::statistic::SelfSelectTabEvent::clickHandicapFundFlow().report();
}

void Handicap::updateCapture() {
  ui::CaptureController* controller = _captureController ? _captureController.data() : ui::CaptureController::of(this);
  _capture->updateOptions({.enabled = controller != nullptr, .controller = controller, .index = kCaptureIndex});
}

void Handicap::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Without a controller given, the page's is known once the tab sits in it.
  if (!_captureController) updateCapture();
}

HandicapTitleRow::HandicapTitleRow(QString left, QString right, QWidget* middle, QWidget* parent)
    : QWidget(parent), _left(std::move(left)), _right(std::move(right)), _middle(middle) {
  const theme::HandicapTitleRowStyle st;
  setFixedHeight(static_cast<int>(st.height));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(static_cast<int>(st.horizontalPadding), 0, static_cast<int>(st.horizontalPadding), 0);
  row->addStretch(1);
  if (middle) row->addWidget(middle, 0, Qt::AlignCenter);
  row->addStretch(1);
  theme::AppTheme::repaintOnChange(this);
}

QSize HandicapTitleRow::sizeHint() const {
  const theme::HandicapTitleRowStyle st;
  return {static_cast<int>(2 * st.horizontalPadding) + 120, static_cast<int>(st.height)};
}

void HandicapTitleRow::paintEvent(QPaintEvent*) {
  const auto st = theme::HandicapTitleRowStyle::build(theme::AppTheme::of(this).color());
  QPainter p(this);
  QColor band = st.band;
  band.setAlphaF(band.alphaF() * st.bandOpacity);
  p.fillRect(rect(), band);
  p.fillRect(QRectF(0, 0, width(), st.borderWidth), st.border);
  p.fillRect(QRectF(0, height() - st.borderWidth, width(), st.borderWidth), st.border);
  QFont f = font();
  f.setPixelSize(static_cast<int>(st.textSize));
  p.setFont(f);
  p.setPen(st.text);
  const QRectF inner(st.horizontalPadding, 0, std::max<qreal>(0, width() - 2 * st.horizontalPadding), height());
  p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, _left);
  p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, _right);
}

}  // namespace qorvi::module::quotes
