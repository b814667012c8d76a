#include "app/widgets/text/flex_text.h"

#include "app/providers/l10n/l10n.h"
#include "app_theme/icon_glyph.h"
#include "app/widgets/mouse/mouse_region.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace qorvi::ui {

namespace {

const theme::FlexTextStyle& flexStyle(const QWidget* widget) { return theme::AppTheme::of(widget).styles().flexText; }

}  // namespace

class FlexText::Toggle final : public MouseRegion {
public:
  explicit Toggle(FlexText* owner) : MouseRegion(nullptr, owner), _owner(owner) {
    setHandlesTaps(true);
    setHitTest(HitTest::opaque);
    setCursor(Qt::PointingHandCursor);
    theme::AppTheme::repaintOnChange(this);
  }

  [[nodiscard]] QString label() const {
    const l10n::L10n l10n = l10n::L10n::of(this);
    return _owner->_expanded ? l10n.message_pack_up() : l10n.message_expansion();
  }

  [[nodiscard]] QFont labelFont() const {
    return theme::pcThemedFont(theme::TextStyle{.pixelSize = flexStyle(this).labelPixelSize}).font(font());
  }

  [[nodiscard]] QSize sizeHint() const override {
    const theme::FlexTextStyle& st = flexStyle(this);
    const qreal w = QFontMetricsF(labelFont()).horizontalAdvance(label()) + st.toggleGap + st.iconPixelSize;
    return QSize(int(std::ceil(w)), st.toggleHeight);
  }

protected:
  void tap() override { _owner->toggle(); }

  void paintEvent(QPaintEvent*) override {
    const theme::FlexTextStyle& st = flexStyle(this);
    QPainter p(this);
    const QColor color = theme::AppTheme::of(this).color().secondary;
    p.setFont(labelFont());
    p.setPen(color);
    const QString text = label();
    const qreal textWidth = QFontMetricsF(p.font()).horizontalAdvance(text);
    p.drawText(QRectF(0, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    const qreal side = st.iconPixelSize;
    const QRectF icon(textWidth + st.toggleGap, (height() - side) / 2.0, side, side);
    theme::paintIconGlyph(p, icon, _owner->_expanded ? theme::glyph::collapse : theme::glyph::expand, side, color);
  }

private:
  FlexText* _owner;
};

FlexText::FlexText(QString text, theme::TextStyle style, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _style(std::move(style)), _toggle(new Toggle(this)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  theme::AppTheme::repaintOnChange(this);
  _toggle->hide();
}

void FlexText::setText(const QString& text) {
  if (_text == text) return;
  _text = text;
  relayout();
}

void FlexText::setExpanded(bool expanded) {
  if (_expanded == expanded) return;
  _expanded = expanded;
  relayout();
}

QFont FlexText::textFont() const { return _style.font(theme::pcThemedFont({}).font(font())); }

FlexText::Layout FlexText::layoutAt(qreal width, int maxLines) const {
  Layout out;
  const QFont font = textFont();
  out.lineHeight = _style.lineHeight(font);
  if (_text.isEmpty() || width <= 0) return out;
  // Line breaking is the costly part; paints and size queries at one width
  // share it.
  if (!_breaks || _breaks->width != width || _breaks->font != font || _breaks->source != _text) {
    // Plain text: whatever markup it holds is laid out as characters. Line
    // breaks become the layout's own separator so they start new lines.
    Breaks breaks{width, font, _text, _text, {}};
    breaks.text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(breaks.text, font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      breaks.ranges.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    _breaks = std::move(breaks);
  }
  const QString& text = _breaks->text;
  const QList<QPair<int, int>>& ranges = _breaks->ranges;
  out.totalLines = int(ranges.size());
  const int shown = std::min<int>(out.totalLines, maxLines);
  const QFontMetricsF fm(font);
  for (int i = 0; i < shown; ++i) {
    QString line = text.mid(ranges[i].first, ranges[i].second);
    if (i == shown - 1 && shown < out.totalLines) {
      // The last line shown takes the rest of the text and ends in an ellipsis.
      const QChar ellipsis(0x2026);
      while (line.endsWith(QChar::LineSeparator)) line.chop(1);
      if (line.size() == ranges[i].second) {
        // Cut inside a paragraph: the rest of it runs on into the ellipsis.
        QString rest = text.mid(ranges[i].first);
        rest = rest.left(rest.indexOf(QChar::LineSeparator) < 0 ? rest.size() : rest.indexOf(QChar::LineSeparator));
        line = fm.elidedText(rest, Qt::ElideRight, width);
      }
      if (!line.endsWith(ellipsis)) {
        // The line ends at a break: the ellipsis follows it, eliding what does not fit.
        line = fm.elidedText(line + ellipsis, Qt::ElideRight, width);
        if (!line.endsWith(ellipsis)) line += ellipsis;
      }
    }
    while (line.endsWith(QChar::LineSeparator)) line.chop(1);
    out.lines.append(line);
  }
  return out;
}

int FlexText::lineCountAt(qreal width) const { return layoutAt(width, kExpandedLines).totalLines; }

bool FlexText::showsToggle() const { return lineCountAt(width()) > kCollapsedLines; }

QWidget* FlexText::toggleWidget() const { return _toggle; }

QString FlexText::toggleLabel() const { return showsToggle() ? _toggle->label() : QString(); }

QStringList FlexText::shownLines() const {
  return layoutAt(width(), showsToggle() && !_expanded ? kCollapsedLines : kExpandedLines).lines;
}

int FlexText::textHeightAt(int width) const {
  const Layout all = layoutAt(width, kExpandedLines);
  const bool toggle = all.totalLines > kCollapsedLines;
  const int lines = toggle && !_expanded ? kCollapsedLines : all.totalLines;
  return int(std::ceil(lines * all.lineHeight));
}

int FlexText::heightForWidth(int width) const {
  const bool toggle = lineCountAt(width) > kCollapsedLines;
  return textHeightAt(width) + (toggle ? flexStyle(this).toggleHeight : 0);
}

QSize FlexText::sizeHint() const {
  const int w = width() > 0 ? width() : 300;
  return QSize(w, heightForWidth(w));
}

QSize FlexText::minimumSizeHint() const { return QSize(0, 0); }

void FlexText::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void FlexText::relayout() {
  const bool toggle = showsToggle();
  _toggle->setVisible(toggle);
  if (toggle) _toggle->setGeometry(0, textHeightAt(width()), _toggle->sizeHint().width(), flexStyle(this).toggleHeight);
  updateGeometry();
  update();
}

void FlexText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFont font = textFont();
  p.setFont(font);
  const QColor color = _style.color.value_or(theme::AppTheme::of(this).color().primaryText);
  p.setPen(color);
  const qreal lineHeight = _style.lineHeight(font);
  qreal y = 0;
  for (const QString& line : shownLines()) {
    p.drawText(QRectF(0, y, width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
    y += lineHeight;
  }
}

}  // namespace qorvi::ui
