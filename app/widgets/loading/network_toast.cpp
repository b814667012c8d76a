#include "app/widgets/loading/network_toast.h"

#include "app/widgets/loading/loading_utils.h"
#include "app/widgets/loading/toast_text.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>

namespace qorvi::ui {

NetworkToast::NetworkToast(const NetworkToastData& data, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  const theme::NetworkToastStyle& st = theme::AppTheme::of(parent).styles().networkToast;
  const int wrap = st.maxWidth - 2 * st.paddingH;
  _message = new ToastText(LoadingUtils::removeLastPunctuation(data.message), LoadingUtils::textOfIconToast(),
                           ThemedColor(), 3, this);
  _message->setWrapWidth(wrap);
  theme::TextStyle small;
  small.pixelSize = st.detailPixelSize;
  _detail = new ToastText(detailText(data), small,
                          ThemedColor::rule([](const theme::AppTheme& t) { return t.styles().networkToast.detailFg; }),
                          1, this);
  _detail->setWrapWidth(wrap);

  const QSize message = _message->sizeHint();
  const QSize detail = _detail->sizeHint();
  const int content = std::max(message.width(), detail.width());
  _size = QSize(std::clamp(content + 2 * st.paddingH, st.minWidth, st.maxWidth),
                2 * st.paddingV + message.height() + st.gap + detail.height());
  _message->setGeometry((_size.width() - message.width()) / 2, st.paddingV, message.width(), message.height());
  _detail->setGeometry((_size.width() - detail.width()) / 2, st.paddingV + message.height() + st.gap,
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
  const theme::NetworkToastStyle& st = theme::AppTheme::of(this).styles().networkToast;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(st.background);
  painter.drawRoundedRect(rect(), st.radius, st.radius);
}

}  // namespace qorvi::ui
