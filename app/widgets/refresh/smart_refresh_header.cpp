#include "app/widgets/refresh/smart_refresh_header.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/indicator/qorv_refresh_indicator.h"

#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

namespace {

const theme::SmartRefreshHeaderStyle& styleOf(const QWidget* w) {
  return theme::AppTheme::of(w).styles().smartRefreshHeader;
}

}  // namespace

SmartRefreshCommonHeader::SmartRefreshCommonHeader(QWidget* parent)
    : QWidget(parent),
      _spinner(new QORVRefreshIndicator(styleOf(this).iconPixelSize,
                                        ThemedColor::named(theme::ColorType::secondaryText), this)) {
  setFixedHeight(styleOf(this).height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  _spinner->hide();
}

QString SmartRefreshCommonHeader::text() const {
  const l10n::L10n l10n = l10n::L10n::of(this);
  switch (_status) {
    case RefreshStatus::refreshing:
      return l10n.newsTab_refresh_ing();
    case RefreshStatus::completed:
      return l10n.mineTab_refresh_success();
    case RefreshStatus::canRefresh:
      return l10n.newsTab_release_to_refresh();
    case RefreshStatus::failed:
      return l10n.newsTab_refresh_failed();
    case RefreshStatus::idle:
      break;
  }
  return l10n.mineTab_pull_refresh();
}

char32_t SmartRefreshCommonHeader::glyph() const {
  switch (_status) {
    case RefreshStatus::refreshing:
      return 0;
    case RefreshStatus::completed:
      return theme::glyph::completed;  // U+E6EA
    case RefreshStatus::canRefresh:
      return theme::glyph::pullUp;  // U+E6EC
    case RefreshStatus::failed:
      return theme::glyph::failed;  // U+E6E9
    case RefreshStatus::idle:
      break;
  }
  return theme::glyph::pullDown;  // U+E6EB
}

void SmartRefreshCommonHeader::setStatus(RefreshStatus status) {
  _status = status;
  place();
  update();
}

QSize SmartRefreshCommonHeader::sizeHint() const {
  return QSize(int(std::ceil(rowRect().width())), styleOf(this).height);
}

QFont SmartRefreshCommonHeader::textFont() const {
  QFont f = font();
  f.setPixelSize(styleOf(this).textPixelSize);
  return f;
}

QRectF SmartRefreshCommonHeader::rowRect() const {
  const theme::SmartRefreshHeaderStyle& st = styleOf(this);
  const qreal w = st.iconPixelSize + st.iconGap + QFontMetricsF(textFont()).horizontalAdvance(text());
  const qreal h = std::max<qreal>(st.iconPixelSize, QFontMetricsF(textFont()).height());
  // Centred in what is left above the bottom gap.
  const qreal top = (height() - st.bottomGap - h) / 2.0;
  return QRectF((width() - w) / 2.0, top, w, h);
}

void SmartRefreshCommonHeader::place() {
  const QRectF row = rowRect();
  const int icon = styleOf(this).iconPixelSize;
  _spinner->setGeometry(int(std::lround(row.left())), int(std::lround(row.center().y() - icon / 2.0)), icon, icon);
  _spinner->setVisible(_status == RefreshStatus::refreshing);
}

void SmartRefreshCommonHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void SmartRefreshCommonHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::SmartRefreshHeaderStyle& st = styleOf(this);
  const QRectF row = rowRect();
  const qreal icon = st.iconPixelSize;
  if (const char32_t g = glyph(); g != 0) {
    theme::paintIconGlyph(p, QRectF(row.left(), row.center().y() - icon / 2.0, icon, icon), g, icon, st.fg);
  }
  p.setFont(textFont());
  p.setPen(st.fg);
  p.drawText(QRectF(row.left() + icon + st.iconGap, row.top(), row.width(), row.height()),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

}  // namespace qorvi::ui
