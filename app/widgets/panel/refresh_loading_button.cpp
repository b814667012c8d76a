#include "app/widgets/panel/refresh_loading_button.h"

#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "async/delay.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "async/when_all.h"

#include <QPainter>
#include <QPointer>
#include <vector>

namespace qorvi::ui {

namespace {

// The owner's refresh, its failure swallowed: a failed refresh ends the spin too.
QCoro::Task<void> settledRefresh(RefreshLoadingButton::OnPressed onPressed) {
  try {
    if (onPressed) {
      QCoro::Task<void> run = onPressed();
      co_await std::move(run);
    }
  } catch (...) {
  }
}

}  // namespace

RefreshLoadingButton::RefreshLoadingButton(OnPressed onPressed, QWidget* parent, clock::Clock& clock)
    : MouseRegion(nullptr, parent), _onPressed(std::move(onPressed)), _clock(clock) {
  setHandlesTaps(true);
  setHitTest(HitTest::opaque);
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

RefreshLoadingButton::~RefreshLoadingButton() = default;

QSize RefreshLoadingButton::sizeHint() const {
  const int box = static_cast<int>(theme::AppTheme::of(this).styles().refreshButton.box);
  return {box, box};
}

void RefreshLoadingButton::tap() {
  if (!_turn.start()) return;
  ++_runs;
  async::spawn(spin());
}

QCoro::Task<void> RefreshLoadingButton::spin() {
  const QPointer<RefreshLoadingButton> alive(this);
  std::vector<QCoro::Task<void>> waits;
  waits.push_back(settledRefresh(_onPressed));
  waits.push_back(async::delay(kMinimumSpin, _clock));
  QCoro::Task<void> both = async::whenAll(std::move(waits));
  co_await std::move(both);
  if (!alive) co_return;
  alive->_turn.finish();
}

void RefreshLoadingButton::paintEvent(QPaintEvent*) {
  const theme::RefreshButtonStyle& st = theme::AppTheme::of(this).styles().refreshButton;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  p.translate(centre);
  p.rotate(_turn.turn() * 360.0);
  p.translate(-centre);
  const QRectF box(centre.x() - st.iconPixelSize / 2, centre.y() - st.iconPixelSize / 2, st.iconPixelSize,
                   st.iconPixelSize);
  paintRedirodoroGlyph(p, box, redirodoro::refresh, theme::glyph::refresh, st.iconPixelSize, st.iconFg);
}

}  // namespace qorvi::ui
