#include "app/widgets/panel/agreement.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/panel/policy_opener.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

namespace {

QFont agreementFont(const QWidget* w, int pixelSize) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize}).font(w->font());
}

}  // namespace

Agreement::Agreement(std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), _onChanged(std::move(onChanged)) {
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

QString Agreement::prefix() const { return l10n::L10n::of(this).login_userLoginPolicyPrefix(); }
QString Agreement::policyName() const { return l10n::L10n::of(this).login_userLoginPolicy(); }

QRectF Agreement::markRect() const {
  const theme::AgreementStyle& st = theme::AppTheme::of(this).styles().agreement;
  return {0, (height() - st.boxSide) / 2, st.boxSide, st.boxSide};
}

QRectF Agreement::prefixRect() const {
  const theme::AgreementStyle& st = theme::AppTheme::of(this).styles().agreement;
  const qreal w = std::ceil(QFontMetricsF(agreementFont(this, st.textPixelSize)).horizontalAdvance(prefix()));
  return {markRect().right() + st.boxGap, 0, w, static_cast<qreal>(height())};
}

QRectF Agreement::policyRect() const {
  const QRectF before = prefixRect();
  const qreal room = std::max<qreal>(0, width() - before.right());
  const qreal w = std::ceil(QFontMetricsF(agreementFont(this, policyPixelSize())).horizontalAdvance(policyName()));
  return {before.right(), 0, std::min(room, w), static_cast<qreal>(height())};
}

int Agreement::policyPixelSize() const {
  const theme::AgreementStyle& st = theme::AppTheme::of(this).styles().agreement;
  const qreal room = width() - prefixRect().right();
  const qreal at12 = QFontMetricsF(agreementFont(this, st.textPixelSize)).horizontalAdvance(policyName());
  return at12 <= room ? st.textPixelSize : st.smallTextPixelSize;
}

AgreementHit Agreement::hitTest(QPointF point) const {
  if (!rect().contains(point.toPoint())) return AgreementHit::none;
  return policyRect().contains(point) ? AgreementHit::policy : AgreementHit::toggle;
}

QSize Agreement::sizeHint() const {
  const theme::AgreementStyle& st = theme::AppTheme::of(this).styles().agreement;
  const qreal w = st.boxSide + st.boxGap +
                  QFontMetricsF(agreementFont(this, st.textPixelSize)).horizontalAdvance(prefix() + policyName());
  return {static_cast<int>(std::ceil(w)), static_cast<int>(st.height)};
}

QSize Agreement::minimumSizeHint() const {
  return {0, static_cast<int>(theme::AppTheme::of(this).styles().agreement.height)};
}

void Agreement::paintEvent(QPaintEvent*) {
  const theme::AgreementStyle& st = theme::AppTheme::of(this).styles().agreement;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  theme::paintIconGlyph(p, markRect(), _agreed ? theme::glyph::agreed : theme::glyph::notAgreed, st.glyphPixelSize,
                        _agreed ? st.agreedFg : st.notAgreedFg);
  p.setPen(st.prefixFg);
  p.setFont(agreementFont(this, st.textPixelSize));
  p.drawText(prefixRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, prefix());
  p.setPen(st.policyFg);
  p.setFont(agreementFont(this, policyPixelSize()));
  const QRectF name = policyRect();
  p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             QFontMetricsF(p.font()).elidedText(policyName(), Qt::ElideRight, name.width()));
}

void Agreement::mouseMoveEvent(QMouseEvent* event) {
  setCursor(hitTest(event->position()) == AgreementHit::policy ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void Agreement::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? hitTest(event->position()) : AgreementHit::none;
  event->setAccepted(_pressed != AgreementHit::none);
}

void Agreement::mouseReleaseEvent(QMouseEvent* event) {
  const AgreementHit pressed = std::exchange(_pressed, AgreementHit::none);
  if (pressed == AgreementHit::none || hitTest(event->position()) != pressed) return;
  if (pressed == AgreementHit::policy) {
    if (PolicyOpener* opener = policyOpener()) {
      opener->directToUserPolicy(this, theme::AppTheme::of(this).color());
      opener->reportViewPolicy();
    }
    return;
  }
  _agreed = !_agreed;
  update();
  if (_onChanged) _onChanged(_agreed);
}

}  // namespace qorvi::ui
