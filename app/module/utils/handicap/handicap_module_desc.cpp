#include "app/module/utils/handicap/handicap_module_desc.h"

#include "app_theme/app_theme.h"
#include "app_theme/quote_detail_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::handicap {

HandicapModuleDesc::HandicapModuleDesc(QString title, std::optional<QString> secondText, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _secondText(std::move(secondText)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

void HandicapModuleDesc::setTexts(QString title, std::optional<QString> secondText) {
  _title = std::move(title);
  _secondText = std::move(secondText);
  updateGeometry();
  update();
}

QString HandicapModuleDesc::rowText() const { return _title + _secondText.value_or(QString()); }

QFont HandicapModuleDesc::textFont() const {
  QFont f = font();
  f.setPixelSize(theme::QuoteDetailStyles::of(this).moduleTitle.textPixelSize);
  return f;
}

QSize HandicapModuleDesc::sizeHint() const {
  const theme::ModuleTitleStyle& st = theme::QuoteDetailStyles::of(this).moduleTitle;
  const qreal text = QFontMetricsF(textFont()).horizontalAdvance(rowText());
  return QSize(static_cast<int>(std::ceil(text + 2 * st.padding)), static_cast<int>(st.height));
}

// A layout never squeezes the bar below its texts: a long title is not cut.
QSize HandicapModuleDesc::minimumSizeHint() const { return sizeHint(); }

void HandicapModuleDesc::paintEvent(QPaintEvent*) {
  const theme::ModuleTitleStyle& st = theme::QuoteDetailStyles::of(this).moduleTitle;
  QPainter p(this);
  QColor fill = st.background;
  fill.setAlphaF(fill.alphaF() * st.backgroundOpacity);
  p.fillRect(rect(), fill);
  p.fillRect(QRectF(0, 0, width(), st.borderWidth), st.border);
  p.fillRect(QRectF(0, height() - st.borderWidth, width(), st.borderWidth), st.border);
  p.setFont(textFont());
  p.setPen(st.textFg);
  // Title and second text in one run, so the second follows the title directly.
  p.drawText(QRectF(st.padding, 0, std::max<qreal>(0, width() - 2 * st.padding), height()),
             Qt::AlignLeft | Qt::AlignVCenter, rowText());
}

void HandicapModuleDesc::mousePressEvent(QMouseEvent* event) { event->accept(); }

void HandicapModuleDesc::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace qorvi::module::handicap
