#include "app/widgets/loading/indicator_container.h"

#include "app/widgets/loading/loading_utils.h"
#include "app/widgets/loading/toast_text.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <QPainterPath>

namespace qorvi::ui {

IndicatorContainer::IndicatorContainer(QWidget* indicator, std::optional<QString> status, QWidget* parent)
    : QWidget(parent), _indicator(indicator) {
  setAttribute(Qt::WA_TranslucentBackground);
  if (_indicator) _indicator->setParent(this);
  if (status) {
    _status = new ToastText(LoadingUtils::removeLastPunctuation(*status), LoadingUtils::textOfIconToast(),
                            ThemedColor(), kMaxLines, this);
  }
  theme::AppTheme::repaintOnChange(this);
  place();
}

void IndicatorContainer::place() {
  const theme::LoadingStyle& st = theme::AppTheme::of(this).styles().loading;
  const QSize ind = _indicator ? _indicator->sizeHint().expandedTo(_indicator->minimumSize()) : QSize();
  if (_indicator && _status) {
    _status->setWrapWidth(st.maxWidth - 2 * st.padding);
    const QSize text = _status->sizeHint();
    const int contentWidth = std::max(ind.width(), text.width());
    const int contentHeight = ind.height() + st.gap + text.height();
    _size = QSize(std::clamp(contentWidth + 2 * st.padding, st.minSide, st.maxWidth),
                  std::max(contentHeight + 2 * st.padding, st.minSide));
    // The column sits in the middle of the box.
    const int top = (_size.height() - contentHeight) / 2;
    _indicator->setGeometry((_size.width() - ind.width()) / 2, top, ind.width(), ind.height());
    _status->setGeometry((_size.width() - text.width()) / 2, top + ind.height() + st.gap, text.width(),
                         text.height());
  } else if (_indicator) {
    _size = QSize(std::min(ind.width(), st.maxIndicatorOnlyWidth), ind.height());
    _indicator->setGeometry(QRect(QPoint(0, 0), _size));
  } else if (_status) {
    _status->setWrapWidth(st.maxWidth - 2 * st.padding);
    const QSize text = _status->sizeHint();
    _size = QSize(std::clamp(text.width() + 2 * st.padding, st.minStatusOnlyWidth, st.maxWidth),
                  text.height() + 2 * st.statusOnlyPaddingV);
    _status->setGeometry((_size.width() - text.width()) / 2, st.statusOnlyPaddingV, text.width(), text.height());
  } else {
    _size = QSize(0, 0);
  }
  resize(_size);
  updateGeometry();
}

void IndicatorContainer::paintEvent(QPaintEvent*) {
  if (_size.isEmpty()) return;
  const theme::LoadingStyle& st = theme::AppTheme::of(this).styles().loading;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(st.background);
  painter.drawRoundedRect(rect(), st.radius, st.radius);
}

}  // namespace qorvi::ui
