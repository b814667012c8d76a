#include "app/widgets/loading/network_toast.h"

#include "app/widgets/loading/loading_utils.h"
#include "app/widgets/loading/toast_text.h"
#include "app_theme/app_theme.h"

#include <QPainter>

namespace qorvi::ui {

NetworkToast::NetworkToast(const NetworkToastData& data, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  const int wrap = kMaxWidth - 2 * kHorizontalPadding;
  _message = new ToastText(LoadingUtils::removeLastPunctuation(data.message), LoadingUtils::textOfIconToast(),
                           ThemedColor(), 3, this);
  _message->setWrapWidth(wrap);
  theme::TextStyle small;
  small.pixelSize = kDetailPixelSize;
  _detail = new ToastText(detailText(data), small, ThemedColor::named(theme::ColorType::remarksText), 1, this);
  _detail->setWrapWidth(wrap);

  const QSize message = _message->sizeHint();
  const QSize detail = _detail->sizeHint();
  const int content = std::max(message.width(), detail.width());
  _size = QSize(std::clamp(content + 2 * kHorizontalPadding, kMinWidth, kMaxWidth),
                2 * kVerticalPadding + message.height() + kGap + detail.height());
  _message->setGeometry((_size.width() - message.width()) / 2, kVerticalPadding, message.width(), message.height());
  _detail->setGeometry((_size.width() - detail.width()) / 2, kVerticalPadding + message.height() + kGap,
                       detail.width(), detail.height());
  resize(_size);
  theme::AppTheme::repaintOnChange(this);
}

QString NetworkToast::detailText(const NetworkToastData& data) {
  QString text;
  if (data.code && *data.code != QLatin1String("null")) text += *data.code + QLatin1Char(' ');
  return text + data.path + QLatin1Char(' ');
}

void NetworkToast::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::AppTheme::of(this).color().maskBackground);
  painter.drawRoundedRect(rect(), kRadius, kRadius);
}

}  // namespace qorvi::ui
