#include "app/module/main/pages/quote/components/quote_bottom_bmp_tip_widget.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/quote_overview_style.h"

#include <QPainter>

namespace qorvi::module::main {

QuoteBottomBMPTipWidget::QuoteBottomBMPTipWidget(bool show, QWidget* parent) : QWidget(parent), _show(show) {
  setObjectName(QStringLiteral("quoteBottomBMPTip"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
}

void QuoteBottomBMPTipWidget::setShow(bool show) {
  if (show == _show) return;
  _show = show;
  updateGeometry();
  update();
}

QString QuoteBottomBMPTipWidget::text() const { return l10n::L10n::of(this).marketTab_bmp_view_stocks(); }

QSize QuoteBottomBMPTipWidget::sizeHint() const {
  return {0, _show ? static_cast<int>(theme::QuoteBottomBMPTipStyle().height) : 0};
}

void QuoteBottomBMPTipWidget::paintEvent(QPaintEvent*) {
  if (!_show) return;
  const auto st = theme::QuoteBottomBMPTipStyle::build(theme::AppTheme::of(this).color());
  QPainter p(this);
  p.fillRect(rect(), st.background);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(theme::pcThemedFont(theme::TextStyle{.pixelSize = st.textPixelSize}).font(font()));
  p.setPen(st.textFg);
  const QRectF box = QRectF(rect()).adjusted(st.paddingH, st.paddingV, -st.paddingH, -st.paddingV);
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

}  // namespace qorvi::module::main
