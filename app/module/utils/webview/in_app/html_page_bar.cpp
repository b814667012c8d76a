#include "app/module/utils/webview/in_app/html_page_bar.h"

#include "app/widgets/button/general_icon_button.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/veil_style.h"
#include "navigator/navigator.h"

#include <QPainter>
#include <QPointer>

namespace qorvi::webview {

namespace {
constexpr int kHtmlBarHeight = 44;
constexpr int kHtmlBackWidth = 40;
constexpr int kHtmlBackGlyphSize = 22;
constexpr int kHtmlTitlePixelSize = 18;
// Elevation 0.25: a hairline of shade under the bar.
constexpr int kHtmlElevationShadeAlpha = 20;
}  // namespace

void popRouteOf(QWidget* widget) {
  if (navigator::Navigator* stack = navigator::Navigator::of(widget)) stack->pop();
}

HtmlPageBar::HtmlPageBar(QString title, bool elevated, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _elevated(elevated) {
  setObjectName(QStringLiteral("HtmlPageBar"));
  theme::AppTheme::repaintOnChange(this);
  const QPointer<HtmlPageBar> self(this);
  ui::GeneralIconButton::Options back;
  back.iconSize = kHtmlBackGlyphSize;
  back.padding = QMargins((kHtmlBackWidth - kHtmlBackGlyphSize) / 2, 0, (kHtmlBackWidth - kHtmlBackGlyphSize) / 2, 0);
  back.icon.glyph = theme::glyph::back;
  back.color = ui::ThemedColor::member(&theme::CustomColor::primaryText);
  back.onPressed = [self] {
    if (self) popRouteOf(self.data());
  };
  _back = new ui::GeneralIconButton(std::move(back), this);
  _back->setObjectName(QStringLiteral("htmlPageBack"));
  setFixedHeight(kHtmlBarHeight);
}

void HtmlPageBar::setTitle(QString title) {
  _title = std::move(title);
  update();
}

QSize HtmlPageBar::sizeHint() const { return {320, kHtmlBarHeight}; }

void HtmlPageBar::paintEvent(QPaintEvent*) {
  const theme::CustomColor& color = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), color.background);
  if (_elevated) {
    QColor shade = theme::veilStyle().ink;
    shade.setAlpha(kHtmlElevationShadeAlpha);
    p.fillRect(QRect(0, height() - 1, width(), 1), shade);
  }
  QFont font = p.font();
  font.setPixelSize(kHtmlTitlePixelSize);
  p.setFont(font);
  p.setPen(color.primaryText);
  const QRect titleBox = rect().adjusted(kHtmlBackWidth, 0, -kHtmlBackWidth, 0);
  p.drawText(titleBox, Qt::AlignCenter | Qt::TextSingleLine,
             p.fontMetrics().elidedText(_title, Qt::ElideRight, titleBox.width()));
}

void HtmlPageBar::resizeEvent(QResizeEvent*) { _back->setGeometry(0, 0, kHtmlBackWidth, height()); }

}  // namespace qorvi::webview
