#include "app/module/utils/webview/in_app/web_page_error.h"

#include "app/providers/l10n/l10n.h"
#include "app/module/utils/webview/in_app/html_page_bar.h"
#include "app/widgets/status/themed_picture.h"
#include "app_theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::webview {

namespace {
constexpr int kPadH = 50;
constexpr int kPadV = 20;
constexpr int kTopGap = 30;
constexpr int kPictureHeight = 120;
constexpr int kPictureGap = 20;
constexpr int kLineGap = 10;
constexpr int kButtonGap = 40;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 36;
constexpr int kButtonRadius = 20;
constexpr int kButtonTextSize = 14;
}  // namespace

WebPageError::WebPageError(QString errorCode, QString message, QWidget* parent)
    : QWidget(parent), _errorCode(std::move(errorCode)), _message(std::move(message)) {
  setObjectName(QStringLiteral("WebPageError"));
  theme::AppTheme::repaintOnChange(this);
  _picture = new ui::ThemedPicture(QStringLiteral("assets/images/[theme]/coming_soon.png"),
                                   ui::ThemedPicture::Fit::height, kPictureHeight, this);
  setCursor(Qt::ArrowCursor);
}

QString WebPageError::codeLine() const {
  if (_errorCode.isEmpty()) return {};
  return l10n::L10n::of(this).webView_errorCode() + QStringLiteral("：") + _errorCode;
}

QString WebPageError::messageLine() const {
  if (_message.isEmpty()) return {};
  const l10n::L10n texts = l10n::L10n::of(this);
  if (_errorCode == QStringLiteral("-1009")) return texts.webView_error_tip1();
  if (_errorCode == QStringLiteral("-1003") || _errorCode == QStringLiteral("-1004")) return texts.webView_error_tip2();
  return _message;
}

int WebPageError::lineHeight() const { return fontMetrics().height(); }

WebPageError::Layout WebPageError::layout() const {
  Layout l{};
  l.picture = kPadV + kTopGap;
  l.code = l.picture + kPictureHeight + kPictureGap;
  l.message = l.code + (codeLine().isEmpty() ? 0 : lineHeight()) + kLineGap;
  l.button = l.message + (messageLine().isEmpty() ? 0 : lineHeight()) + kButtonGap;
  return l;
}

QRect WebPageError::closeButtonRect() const {
  return {(width() - kButtonWidth) / 2, layout().button, kButtonWidth, kButtonHeight};
}

QSize WebPageError::sizeHint() const { return {kButtonWidth + 2 * kPadH, layout().button + kButtonHeight + kPadV}; }

void WebPageError::resizeEvent(QResizeEvent*) {
  const QSize picture = _picture->sizeHint();
  _picture->setGeometry((width() - picture.width()) / 2, layout().picture, picture.width(), kPictureHeight);
}

void WebPageError::paintEvent(QPaintEvent*) {
  const theme::CustomColor& color = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), color.background);
  const Layout l = layout();
  const QRect textColumn(kPadH, 0, width() - 2 * kPadH, height());
  p.setPen(color.secondaryText);
  if (const QString code = codeLine(); !code.isEmpty()) {
    p.drawText(QRect(textColumn.left(), l.code, textColumn.width(), lineHeight()), Qt::AlignCenter, code);
  }
  if (const QString message = messageLine(); !message.isEmpty()) {
    p.drawText(QRect(textColumn.left(), l.message, textColumn.width(), lineHeight()), Qt::AlignCenter, message);
  }
  const QRectF button = QRectF(closeButtonRect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(color.primary, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(button, kButtonRadius, kButtonRadius);
  QFont font = p.font();
  font.setPixelSize(kButtonTextSize);
  p.setFont(font);
  p.setPen(color.primary);
  p.drawText(button, Qt::AlignCenter, l10n::L10n::of(this).webView_close());
}

void WebPageError::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && closeButtonRect().contains(event->position().toPoint())) {
    popRouteOf(this);
  }
}

}  // namespace qorvi::webview
