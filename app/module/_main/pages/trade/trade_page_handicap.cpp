#include "app/module/_main/pages/trade/trade_page_handicap.h"

#include "app/core/profile/app_profile_builder.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/_main/pages/trade/trade_fonts.h"
#include "app/module/utils/handicap/handicap_broker.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/handicap/level_switch.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/status/empty_data.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_page_lower_style.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::main2::trade {

using handicap::LevelSwitchProfileAdapter;
using handicap::LevelSwitchType;

namespace {

QFont titleFont(const QFont& base) {
  QFont f = tradeFont(base, theme::TradePageHandicapStyle().titlePixelSize);
  return f;
}

}  // namespace

// ---- title bar ----------------------------------------------------------------------

TradePageHandicapTitleBar::TradePageHandicapTitleBar(QString left, QString right, QWidget* middle, QWidget* parent)
    : QWidget(parent), _left(std::move(left)), _right(std::move(right)), _middle(middle) {
  const theme::TradePageHandicapStyle st;
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(int(st.insetH), int(st.insetV), int(st.insetH), int(st.insetV));
  row->addStretch(1);
  if (_middle) row->addWidget(_middle, 0, Qt::AlignCenter);
  row->addStretch(1);
  setFixedHeight(sizeHint().height());
  theme::AppTheme::repaintOnChange(this);
}

QSize TradePageHandicapTitleBar::sizeHint() const {
  const theme::TradePageHandicapStyle st;
  // Line height 1: the pixel size itself.
  qreal line = std::max<qreal>(st.titlePixelSize, st.minBarHeight);
  if (_middle) line = std::max<qreal>(line, _middle->sizeHint().height());
  return {int(2 * st.insetH) + 120, int(std::ceil(line + 2 * st.insetV))};
}

void TradePageHandicapTitleBar::paintEvent(QPaintEvent*) {
  const theme::TradePageHandicapStyle st;
  const auto colors = theme::TradePageHandicapStyle::colors(theme::AppTheme::of(this).color());
  QPainter p(this);
  p.fillRect(rect(), colors.barBg);
  p.setFont(titleFont(font()));
  p.setPen(colors.title);
  const QRectF text = QRectF(rect()).adjusted(st.insetH, st.insetV, -st.insetH, -st.insetV);
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, _left);
  p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, _right);
}

// ---- the tab ------------------------------------------------------------------------

TradePageHandicap::TradePageHandicap(QString assetId, bool isNotRealtime, PriceTap onPriceTap, QWidget* parent)
    : QWidget(parent),
      _assetId(std::move(assetId)),
      _isNotRealtime(isNotRealtime),
      _onPriceTap(std::move(onPriceTap)),
      _market(core::SymbolUtils::market(_assetId)) {
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(0);
  connect(&providers::PermissionManager::shared(), &state::ChangeNotifier::changed, this, [this] { rebuild(); });
  rebuild();
}

TradePageHandicap::~TradePageHandicap() = default;

ui::EmptyData* TradePageHandicap::empty() const { return _empty; }
TradePageHandicapTitleBar* TradePageHandicap::titleBar() const { return _titleBar; }
TradePageHandicapTitleBar* TradePageHandicap::brokerBar() const { return _brokerBar; }
handicap::LevelSwitchProfileAdapter* TradePageHandicap::levelSwitch() const { return _levelSwitch; }
handicap::LevelSwitchProfileAdapter* TradePageHandicap::brokerSwitch() const { return _brokerSwitch; }
handicap::HandicapLevelProfileAdapter* TradePageHandicap::levels() const { return _levels; }
handicap::HandicapBroker* TradePageHandicap::broker() const { return _broker; }

std::optional<profile::Level> TradePageHandicap::depthLevel(const QString& assetId) {
  return providers::PermissionManager::shared().getHandicapLevel(assetId);
}

TradePageHandicap::Composition TradePageHandicap::compose() const {
  Composition c;
  c.permitted = depthLevel(_assetId);
  c.empty = _assetId.isEmpty() || _isNotRealtime || !c.permitted;
  if (c.empty) c.permitted.reset();
  c.brokers = !c.empty && _market == core::MarketType::hk && *c.permitted != profile::Level::one;
  return c;
}

void TradePageHandicap::clear() {
  while (_column->count() > 0) delete _column->takeAt(0);
  for (QWidget* part : std::initializer_list<QWidget*>{_empty, _titleBar, _levels, _brokerBar, _brokerDepth, _broker}) {
    delete part;
  }
}

void TradePageHandicap::rebuild() {
  const Composition next = compose();
  // Every permission fetch notifies: the same rights keep the parts.
  if (_built == next) return;
  _built = next;
  ++_builds;
  clear();
  const l10n::L10n texts = l10n::L10n::of(this);
  if (next.empty) {
    _empty = new ui::EmptyData({.text = texts.tradePage_handicapNoData(),
                                .mainAxisAlignment = Qt::AlignCenter,
                                .backgroundColor = ui::ThemedColor::member(&theme::CustomColor::panelBackground)});
    _empty->setMinimumHeight(int(theme::TradePageHandicapStyle().emptyHeight));
    _column->addWidget(_empty);
    updateGeometry();
    return;
  }
  _levelSwitch = new LevelSwitchProfileAdapter(_market, LevelSwitchType::handicap, next.permitted, false);
  _titleBar = new TradePageHandicapTitleBar(texts.tradePage_handicapText1(), texts.tradePage_handicapText2(), _levelSwitch);
  _column->addWidget(_titleBar);

  handicap::HandicapLevelProfileAdapter::Config config;
  config.symbol = _assetId;
  config.market = _market;
  config.realTime = true;
  config.layout = core::HandicapType::horizontalStock;
  config.permitted = next.permitted;
  config.onLevelTap = [this](const quote::OrderListElement& level) {
    if (level.price && std::isfinite(*level.price) && *level.price > 0 && _onPriceTap) _onPriceTap(*level.price);
  };
  _levels = new handicap::HandicapLevelProfileAdapter(std::move(config));
  _column->addWidget(_levels);

  if (next.brokers) {
    _brokerSwitch = new LevelSwitchProfileAdapter(_market, LevelSwitchType::broker, next.permitted, false);
    _brokerBar = new TradePageHandicapTitleBar(texts.tradePage_handicapText3(), texts.tradePage_handicapText4(), _brokerSwitch);
    _column->addWidget(_brokerBar);
    const profile::Level permitted = *next.permitted;
    _broker = new handicap::HandicapBroker(_assetId, profile::AppProfile{}.getHKBrokenLevel(_market, permitted));
    // The queue is made once; a new stored depth only changes its rows.
    _brokerDepth = new profile::AppProfileBuilder(
        [this, permitted](QWidget* parent, const profile::AppProfile& profile, profile::AppProfilePreference*) {
          if (_broker) _broker->setDepth(profile.getHKBrokenLevel(_market, permitted));
          auto* marker = new QWidget(parent);
          marker->setFixedSize(0, 0);
          return marker;
        });
    _brokerDepth->setFixedHeight(0);
    _column->addWidget(_brokerDepth);
    _column->addWidget(_broker);
  }
  updateGeometry();
}

}  // namespace qorvi::module::main2::trade
