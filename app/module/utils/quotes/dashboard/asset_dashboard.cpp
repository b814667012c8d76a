#include "app/module/utils/quotes/dashboard/asset_dashboard.h"

#include "app/config/statistic/click_events.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "animation/animation_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/kline_detail_style.h"
#include "app_theme/quote_detail_style.h"
#include "frame/frame_clock.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

theme::AssetDashboardStyle styleOf(const QWidget* w) { return theme::KLineDetailStyles::of(w).dashboard; }

}  // namespace

AssetDashboard::AssetDashboard(QString symbol, quote::MarketType market, quote::AssetTargetType targetType,
                               QMarginsF padding, QWidget* parent, Source source)
    : QWidget(parent), _padding(padding) {
  setObjectName(QStringLiteral("asset_dashboard"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _state = new AssetDashboardState(symbol, market, targetType, this);
  _state->setContext(this);
  // A push changes texts, not the height: the page around is laid out again
  // only when the cell count or the fold changes the dashboard's size.
  connect(_state, &AssetDashboardState::changed, this, [this] {
    const QSize hint = sizeHint();
    const bool resized = hint != _hint;
    if (resized) {
      _hint = hint;
      updateGeometry();
    }
    repaintChanged(resized);
  });
  if (source == Source::marketFeed) {
    ui::BatchAssetSubscribe::Params params;
    params.assets = QStringList{symbol};
    params.types = AssetDashboardState::commands(targetType);
    // Decided once placed and shown: a dashboard of a hidden tab stays quiet.
    params.isSubscribed = false;
    QPointer<AssetDashboardState> state(_state);
    params.onChanged = [state](const quote::Dispatcher& push) {
      if (state) state->onPush(push);
    };
    _subscribe = new ui::BatchAssetSubscribe(nullptr, std::move(params), this);
    _subscribe->setFixedSize(0, 0);
  }
  theme::AppTheme::repaintOnChange(this);
  // Labels and unit words follow the language.
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] {
    _state->updateData();
    update();
  });
  _state->start();
  _hint = sizeHint();
  repaintChanged(true);
}

AssetDashboard::~AssetDashboard() = default;

void AssetDashboard::repaintChanged(bool resized) {
  const auto& items = _state->itemModels();
  const bool sameCells = !resized && items.size() == _shown.size();
  _shown.resize(items.size());
  QRegion dirty;
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto now = std::pair{items[i].valueText, items[i].valueType};
    if (sameCells && now == _shown[i]) continue;
    _shown[i] = std::move(now);
    if (sameCells) dirty += cellRect(static_cast<int>(i)).toAlignedRect();
  }
  if (!sameCells) {
    update();
  } else if (!dirty.isEmpty()) {
    update(dirty);
  }
}

double AssetDashboard::foldValue() const {
  if (_fold) return _fold->value();
  return _state->expanded() ? 1.0 : 0.0;
}

void AssetDashboard::ensureFold() {
  if (_fold) return;
  _fold = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this),
                                                           std::chrono::milliseconds(styleOf(this).foldMs));
  _fold->setValue(_state->expanded() ? 1.0 : 0.0);
  connect(_fold.get(), &animation::AnimationController::valueChanged, this, [this] {
    _hint = sizeHint();
    updateGeometry();
    update();
  });
}

void AssetDashboard::toggle() {
  ensureFold();
  _state->setExpanded(!_state->expanded());
  if (_state->expanded()) {
    _fold->forward();
  } else {
    _fold->reverse();
  }
  (void)config::statistic::ClickEvents::expandQuote().report();
}

qreal AssetDashboard::gridHeight(int cells) const {
  const theme::AssetDashboardStyle st = styleOf(this);
  if (cells <= 0) return 0;
  const int rows = (cells + st.columns - 1) / st.columns;
  return rows * st.rowHeight + (rows - 1) * st.rowGap;
}

qreal AssetDashboard::restHeight() const {
  const theme::AssetDashboardStyle st = styleOf(this);
  const int rest = std::max(0, static_cast<int>(_state->itemModels().size()) - st.foldedCells);
  if (rest == 0) return 0;
  // The gap between the two grids folds with the box.
  return (st.rowGap + gridHeight(rest)) * foldValue();
}

QSize AssetDashboard::sizeHint() const {
  const theme::AssetDashboardStyle st = styleOf(this);
  const int count = static_cast<int>(_state->itemModels().size());
  const qreal h = _padding.top() + gridHeight(std::min(count, st.foldedCells)) + restHeight() + st.chevronHeight +
                  _padding.bottom();
  return {300, static_cast<int>(std::ceil(h))};
}

QRectF AssetDashboard::cellRect(int index) const { return cellRect(styleOf(this), index); }

QRectF AssetDashboard::cellRect(const theme::AssetDashboardStyle& st, int index) const {
  const qreal inner = width() - _padding.left() - _padding.right();
  const qreal cellWidth = std::max<qreal>(0, (inner - (st.columns - 1) * st.columnGap) / st.columns);
  const int column = index % st.columns;
  const int row = index / st.columns;
  const qreal x = _padding.left() + column * (cellWidth + st.columnGap);
  if (index < st.foldedCells) return {x, _padding.top() + row * (st.rowHeight + st.rowGap), cellWidth, st.rowHeight};
  const int restRow = (index - st.foldedCells) / st.columns;
  const int firstRows = (st.foldedCells + st.columns - 1) / st.columns;
  const qreal top = _padding.top() + firstRows * st.rowHeight + (firstRows - 1) * st.rowGap + st.rowGap;
  return {x, top + restRow * (st.rowHeight + st.rowGap), cellWidth, st.rowHeight};
}

void AssetDashboard::paintEvent(QPaintEvent*) {
  const theme::AssetDashboardStyle st = styleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const auto& items = _state->itemModels();
  const int count = static_cast<int>(items.size());
  const qreal firstBottom = _padding.top() + gridHeight(std::min(count, st.foldedCells));
  const qreal foldBottom = firstBottom + restHeight();
  // Colours once a paint; texts shaped again only where a value changed.
  const QColor labelColor = theme::QuoteDetailStyles::of(this).dashboardCell.labelFg;
  const QColor plain = AssetDashboardItem::valueColor(std::nullopt, this);
  const theme::AppTheme& appTheme = theme::AppTheme::of(this);
  const auto colourOf = [&](std::optional<ValueType> type) {
    return type ? ValueTypeColor::color(*type, appTheme) : plain;
  };
  _cells.resize(items.size());
  bool clipped = false;
  for (int i = 0; i < count; ++i) {
    const QRectF box = cellRect(st, i);
    if (i >= st.foldedCells) {
      if (box.top() >= foldBottom) break;
      // The folding box clips its rows.
      if (!clipped) {
        p.setClipRect(QRectF(0, firstBottom, width(), foldBottom - firstBottom));
        clipped = true;
      }
    }
    const AssetDashboardItemModel& item = items[static_cast<std::size_t>(i)];
    PreparedDashboardCell& cell = _cells[static_cast<std::size_t>(i)];
    AssetDashboardItem::prepare(cell, box.width(), item, this);
    AssetDashboardItem::paint(p, box, cell, labelColor, colourOf(item.valueType));
  }
  p.setClipping(false);
  const QRectF chevron(0, foldBottom, width(), st.chevronHeight);
  theme::paintIconGlyph(p, chevron, _state->expanded() ? theme::glyph::collapse : theme::glyph::expand,
                        st.chevronSize, st.chevronFg);
}

void AssetDashboard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggle();
  QWidget::mouseReleaseEvent(event);
}

bool AssetDashboard::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide) applySubscribeFlag();
  return QWidget::event(event);
}

void AssetDashboard::applySubscribeFlag() {
  if (!_subscribe) return;
  BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag);
}

}  // namespace qorvi::module::quotes
