#include "app/widgets/indicator/refresh_header.h"

#include "app/providers/l10n/l10n.h"
#include "app_theme/icon_glyph.h"
#include "app/widgets/indicator/qorv_refresh_indicator.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

namespace detail {

RefreshRow::RefreshRow(QWidget* parent)
    : QWidget(parent),
      _spinner(new QORVRefreshIndicator(theme::AppTheme::of(parent).styles().refresh.iconPixelSize,
                                        ThemedColor::named(theme::ColorType::tertiaryText), this)) {
  setFixedHeight(rowStyle().height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  _spinner->hide();
}

const theme::RefreshStyle& RefreshRow::rowStyle() const {
  return _style ? *_style : theme::AppTheme::of(this).styles().refresh;
}

void RefreshRow::setRowStyle(std::optional<theme::RefreshStyle> style) {
  _style = std::move(style);
  setFixedHeight(rowStyle().height);
  present(_text, _glyph, _spinning);
}

QSize RefreshRow::sizeHint() const { return QSize(int(std::ceil(rowRect().width())), rowStyle().height); }

QFont RefreshRow::textFont() const {
  const theme::TextStyle style = theme::AppTheme::of(this).font().secondaryContent();
  QFont f = theme::pcThemedFont(style).font(font());
  if (rowStyle().textPixelSize > 0) f.setPixelSize(rowStyle().textPixelSize);
  return f;
}

QRectF RefreshRow::rowRect() const {
  const theme::RefreshStyle& st = rowStyle();
  const qreal text = QFontMetricsF(textFont()).horizontalAdvance(_text);
  const bool icon = _spinning || _glyph != 0;
  const qreal w = text + (icon ? st.iconPixelSize + st.gap : 0);
  return QRectF((width() - w) / 2.0, 0, w, height());
}

void RefreshRow::present(QString text, char32_t glyph, bool spinning) {
  _text = std::move(text);
  _glyph = glyph;
  _spinning = spinning;
  const QRectF row = rowRect();
  const int icon = rowStyle().iconPixelSize;
  _spinner->setGeometry(int(std::lround(row.left())), (height() - icon) / 2, icon, icon);
  // The spinner exists only while needed, so an idle list costs no frames.
  _spinner->setVisible(spinning);
  update();
}

void RefreshRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  present(_text, _glyph, _spinning);
}

void RefreshRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::RefreshStyle& st = rowStyle();
  const QColor color = st.fg.isValid() ? st.fg : theme.color().tertiaryText;
  const QRectF row = rowRect();
  const qreal icon = st.iconPixelSize;
  qreal x = row.left();
  if (_glyph != 0) theme::paintIconGlyph(p, QRectF(x, (height() - icon) / 2.0, icon, icon), _glyph, icon, color);
  if (_glyph != 0 || _spinning) x += icon + st.gap;
  p.setFont(textFont());
  p.setPen(color);
  p.drawText(QRectF(x, 0, row.right() - x + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             _text);
}

}  // namespace detail

QORVHeader::QORVHeader(QWidget* parent) : RefreshRow(parent) { setStatus(RefreshStatus::idle); }

void QORVHeader::setStatus(RefreshStatus status) {
  _status = status;
  const l10n::L10n l10n = l10n::L10n::of(this);
  switch (status) {
    case RefreshStatus::idle:
      return present(l10n.refresh_header_idle(), theme::glyph::pullDown, false);
    case RefreshStatus::canRefresh:
      return present(l10n.refresh_header_release(), theme::glyph::pullUp, false);
    case RefreshStatus::refreshing:
      return present(l10n.refresh_header_refreshing(), 0, true);
    case RefreshStatus::completed:
      return present(l10n.refresh_header_complete(), theme::glyph::completed, false);
    case RefreshStatus::failed:
      return present(l10n.refresh_header_failed(), theme::glyph::failed, false);
  }
}

QORVFooter::QORVFooter(QWidget* parent) : RefreshRow(parent) { setStatus(LoadStatus::idle); }

void QORVFooter::setStatus(LoadStatus status) {
  _status = status;
  switch (status) {
    case LoadStatus::idle:
      return present(QStringLiteral("上拉加载"), theme::glyph::pullUp, false);
    case LoadStatus::canLoading:
      return present(QStringLiteral("松开加载"), theme::glyph::pullUp, false);
    case LoadStatus::loading:
      return present(QStringLiteral("正在加载"), 0, true);
    case LoadStatus::noMore:
      return present(QStringLiteral("没有更多了"), 0, false);
    case LoadStatus::failed:
      return present(QStringLiteral("加载失败"), theme::glyph::failed, false);
  }
}

}  // namespace qorvi::ui
