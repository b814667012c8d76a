#include "app/widgets/controls/export_button.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/mouse/mouse_tap_cursor_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

namespace {

QFont exportLabelFont(const QWidget* w) {
  const theme::ExportButtonStyle& st = theme::AppTheme::of(w).styles().exportButton;
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = st.labelPixelSize}).font(w->font());
}

// The box itself: border, picture and label.
class ExportFace final : public QWidget {
public:
  explicit ExportFace(QWidget* parent = nullptr) : QWidget(parent) { theme::AppTheme::repaintOnChange(this); }

  [[nodiscard]] QSize sizeHint() const override {
    const theme::ExportButtonStyle& st = theme::AppTheme::of(this).styles().exportButton;
    const qreal text = QFontMetricsF(exportLabelFont(this)).horizontalAdvance(l10n::L10n::of(this).export_());
    return {static_cast<int>(std::ceil(2 * st.innerPadding + st.iconHeight + st.iconGap + text)),
            static_cast<int>(st.height)};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::ExportButtonStyle& st = theme::AppTheme::of(this).styles().exportButton;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal half = st.borderWidth / 2;
    p.setPen(QPen(st.border, st.borderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), st.radius, st.radius);
    const QRectF icon(st.innerPadding, (height() - st.iconHeight) / 2, st.iconHeight, st.iconHeight);
    theme::paintTintedSvg(p, icon, theme::assetFile(ExportButton::kIcon), st.iconFg);
    p.setPen(st.labelFg);
    p.setFont(exportLabelFont(this));
    p.drawText(QRectF(icon.right() + st.iconGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
               l10n::L10n::of(this).export_());
  }
};

}  // namespace

ExportButton::ExportButton(std::function<void()> onTap, QWidget* parent, clock::Clock& clock) : QWidget(parent) {
  _tap = new MouseTapCursorContainer(new ExportFace, {.onTap = std::move(onTap)}, this, clock);
}

QString ExportButton::label() const { return l10n::L10n::of(this).export_(); }

QRect ExportButton::boxRect() const {
  const theme::ExportButtonStyle& st = theme::AppTheme::of(this).styles().exportButton;
  const QSize face = _tap->sizeHint();
  return {static_cast<int>(st.leadingGap), (height() - face.height()) / 2, face.width(), face.height()};
}

QSize ExportButton::sizeHint() const {
  const theme::ExportButtonStyle& st = theme::AppTheme::of(this).styles().exportButton;
  const QSize face = _tap->sizeHint();
  return {static_cast<int>(st.leadingGap) + face.width(), face.height()};
}

void ExportButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _tap->setGeometry(boxRect());
}

}  // namespace qorvi::ui
