#include "app/module/main/pages/trade_account/add_account_icon.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/module/main/pages/trade_account/trade_account_bar_style_p.h"
#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"
#include "app_theme/text_style.h"
#include "app_theme/trade_account_style.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main {

namespace {

using bar_paint::barSizes;
using bar_paint::barStyle;
using bar_paint::pixelFont;

const QString kAddPicture = QStringLiteral("assets/images/add_trade_account.svg");


QFont addTextFont(const QWidget* w) { return theme::TextStyle{.pixelSize = barStyle(w).addPixelSize}.font(w->font()); }

}  // namespace

AddAccountIcon::AddAccountIcon(bool visible, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("addAccountIcon"));
  setCursor(Qt::PointingHandCursor);
  setVisible(visible);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] {
    updateGeometry();
    update();
  });
}

QString AddAccountIcon::text() const { return l10n::L10n::of(this).trade_account_add(); }

QSize AddAccountIcon::sizeHint() const {
  const theme::TradeAccountBarStyle s = barStyle(this);
  const QFontMetrics metrics(addTextFont(this));
  return {s.addIconSize + s.addIconGap + metrics.horizontalAdvance(text()), std::max(s.addIconSize, metrics.height())};
}

void AddAccountIcon::paintEvent(QPaintEvent*) {
  const theme::TradeAccountBarStyle s = barStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF icon(0, (height() - s.addIconSize) / 2.0, s.addIconSize, s.addIconSize);
  theme::paintTintedSvg(p, icon, theme::assetFile(kAddPicture), s.highlightFg);
  p.setPen(s.highlightFg);
  p.setFont(addTextFont(this));
  p.drawText(rect().adjusted(s.addIconSize + s.addIconGap, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void AddAccountIcon::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void AddAccountIcon::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = std::exchange(_pressed, false) && event->button() == Qt::LeftButton &&
                      rect().contains(event->position().toPoint());
  event->accept();
  if (tapped && _onTap) {
    const std::function<void()> run = _onTap;
    run();
  }
}

}  // namespace qorvi::module::main
