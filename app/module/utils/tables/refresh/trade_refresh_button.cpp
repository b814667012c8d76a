#include "app/module/utils/tables/refresh/trade_refresh_button.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <cmath>

namespace qorvi::module::tables {

namespace {

QFont labelFont(const QWidget* w) {
  const theme::TradeRefreshButtonStyle& st = theme::AppTheme::of(w).styles().tradeRefreshButton;
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = st.labelPixelSize}).font(w->font());
}

}  // namespace

TradeRefreshButton::TradeRefreshButton(OnRefresh onRefresh, QWidget* parent)
    : MouseRegion(nullptr, parent), _onRefresh(std::move(onRefresh)) {
  setHandlesTaps(true);
  setHitTest(HitTest::opaque);
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
  // The label follows the language.
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] {
    updateGeometry();
    update();
  });
}

TradeRefreshButton::~TradeRefreshButton() = default;

QString TradeRefreshButton::label() const { return l10n::L10n::of(this).tradeTab_tabBarOrders_refresh(); }

QSize TradeRefreshButton::sizeHint() const {
  const theme::TradeRefreshButtonStyle& st = theme::AppTheme::of(this).styles().tradeRefreshButton;
  const qreal text = QFontMetricsF(labelFont(this)).horizontalAdvance(label());
  return {static_cast<int>(std::ceil(2 * st.innerPadding + st.iconPixelSize + st.iconGap + text)),
          static_cast<int>(st.height)};
}

void TradeRefreshButton::tap() {
  if (!_turn.start()) return;
  ++_runs;
  async::spawn(run());
}

QCoro::Task<void> TradeRefreshButton::run() {
  const QPointer<TradeRefreshButton> alive(this);
  try {
    if (_onRefresh) {
      QCoro::Task<void> refresh = _onRefresh();
      co_await std::move(refresh);
    }
  } catch (...) {
    // A failed refresh stops the glyph like one that succeeds.
  }
  if (!alive) co_return;
  alive->_turn.finish();
}

void TradeRefreshButton::paintEvent(QPaintEvent*) {
  const theme::TradeRefreshButtonStyle& st = theme::AppTheme::of(this).styles().tradeRefreshButton;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal half = st.borderWidth / 2;
  p.setPen(QPen(st.border, st.borderWidth));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), st.radius, st.radius);

  const QRectF icon(st.innerPadding, (height() - st.iconPixelSize) / 2, st.iconPixelSize, st.iconPixelSize);
  p.save();
  p.translate(icon.center());
  p.rotate(_turn.turn() * 360.0);
  p.translate(-icon.center());
  theme::paintIconGlyph(p, icon, theme::glyph::tradeRefresh, st.iconPixelSize, st.iconFg);
  p.restore();

  p.setPen(st.labelFg);
  p.setFont(labelFont(this));
  p.drawText(QRectF(icon.right() + st.iconGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, label());
}

}  // namespace qorvi::module::tables
