#include "app/module/_main/pages/message/message_card_layout.h"

#include "app/module/_main/pages/message/message_rules.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace qorvi::module::main2 {

namespace {

// Vertical rhythm of a card, top to bottom.
struct CardMetrics {
  int top = 16;
  int contentGap = 8;   // above and below the content
  int bottomRow = 20;
  int dividerGap = 16;  // above and below the divider
  int toggleArrow = 14;
};
constexpr CardMetrics kMetrics;

// The card fonts and their metrics, made once: every card asks for them on
// every layout and paint.
struct CardFonts {
  QFont title = messageFont(14, true);
  QFont content = messageFont(13);
  QFont time = messageFont(12);
  QFontMetrics titleMetrics{title};
  QFontMetrics contentMetrics{content};
  QFontMetrics timeMetrics{time};
};
const CardFonts& fonts() {
  static const CardFonts f;
  return f;
}

qint64& measures() {
  static qint64 count = 0;
  return count;
}

// The lines of `text` at `width`, each as its text range; at most `limit`.
QList<std::pair<int, int>> lineRanges(const QString& text, const QFont& font, int width, int limit) {
  QList<std::pair<int, int>> out;
  // The layout breaks lines only at its own separator; the length stays.
  QString laidOut = text;
  laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(laidOut, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.setCacheEnabled(false);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid() && out.size() < limit; line = layout.createLine()) {
    line.setLineWidth(width);
    out.append({line.textStart(), line.textLength()});
  }
  layout.endLayout();
  return out;
}

}  // namespace

qint64 MessageCardLayout::measureCount() { return measures(); }

MessageCardLayout::MessageCardLayout(const Json& message)
    : _title(messageField(message, "title")),
      _content(messageField(message, "content")),
      _time(messageTimeText(message)) {
  if (message.is_object()) {
    if (const auto link = message.find("externalLink"); link != message.end() && link->is_string()) {
      _link = json::qstr(*link);
    }
  }
}

void MessageCardLayout::measure(int width) const {
  if (width == _measuredWidth) return;
  _measuredWidth = width;
  ++measures();
  // Six lines decide it; the rest of a long text is laid out only when expanded.
  _lines = lineRanges(_content, fonts().content, textWidth(width), kMaxLines + 1);
  _overLong = _lines.size() > kMaxLines;
}

const MessageCardLayout::Lines& MessageCardLayout::allLines(int width) const {
  measure(width);
  if (!_overLong) return _lines;
  if (_allWidth != width) {
    _allWidth = width;
    _allLines = lineRanges(_content, fonts().content, textWidth(width), std::numeric_limits<int>::max());
  }
  return _allLines;
}

bool MessageCardLayout::overLong(int width) const {
  measure(width);
  return _overLong;
}

int MessageCardLayout::heightForWidth(int width) const {
  measure(width);
  const int lines = std::max<int>(1, _expanded ? int(allLines(width).size()) : std::min<int>(int(_lines.size()), kMaxLines));
  const CardFonts& f = fonts();
  return kMetrics.top + f.titleMetrics.height() + kMetrics.contentGap + lines * f.contentMetrics.lineSpacing() +
         kMetrics.contentGap + kMetrics.bottomRow + kMetrics.dividerGap + 1 + kMetrics.dividerGap;
}

QString MessageCardLayout::actionText(int width) const {
  const l10n::L10n l10n = l10n::L10n::of(nullptr);
  if (_link) return l10n.main_message_look_detail();
  if (overLong(width)) return _expanded ? l10n.message_pack_up() : l10n.message_expansion();
  return {};
}

QRect MessageCardLayout::actionRect(QSize size) const {
  const QString text = actionText(size.width());
  if (text.isEmpty()) return {};
  const int w = fonts().timeMetrics.horizontalAdvance(text) + (_link ? 0 : kMetrics.toggleArrow);
  const int bottom = size.height() - kMetrics.dividerGap - 1 - kMetrics.dividerGap;
  return {size.width() - kHorizontalPadding - w, bottom - kMetrics.bottomRow, w, kMetrics.bottomRow};
}

void MessageCardLayout::paint(QPainter& painter, const QRect& rect, const QWidget* context) const {
  const CardFonts& f = fonts();
  const auto& colors = theme::AppTheme::of(context).color();
  painter.save();
  painter.translate(rect.topLeft());
  painter.setRenderHint(QPainter::Antialiasing);
  const int width = rect.width();
  const int left = kHorizontalPadding;
  const int w = textWidth(width);
  int y = kMetrics.top;

  painter.setFont(f.title);
  painter.setPen(colors.primaryText);
  painter.drawText(QRect(left, y, w, f.titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   f.titleMetrics.elidedText(_title, Qt::ElideRight, w));
  y += f.titleMetrics.height() + kMetrics.contentGap;

  painter.setFont(f.content);
  painter.setPen(colors.secondaryText);
  const Lines& lines = _expanded ? allLines(width) : (measure(width), _lines);
  const int shown = _expanded ? int(lines.size()) : std::min<int>(int(lines.size()), kMaxLines);
  const int lineHeight = f.contentMetrics.lineSpacing();
  for (int i = 0; i < shown; ++i) {
    QString text = _content.mid(lines[i].first, lines[i].second);
    if (i == shown - 1 && shown < int(lines.size())) {
      // The last shown line of a clamped card ends in an ellipsis.
      text = f.contentMetrics.elidedText(_content.mid(lines[i].first).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                         Qt::ElideRight, w);
    }
    painter.drawText(QRect(left, y, w, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, text.trimmed());
    y += lineHeight;
  }

  const int height = rect.height();
  const int bottom = height - kMetrics.dividerGap - 1 - kMetrics.dividerGap;
  painter.setFont(f.time);
  painter.setPen(colors.tertiaryText);
  painter.drawText(QRect(left, bottom - kMetrics.bottomRow, w, kMetrics.bottomRow), Qt::AlignLeft | Qt::AlignVCenter,
                   _time);
  const QRect action = actionRect(rect.size());
  if (!action.isEmpty()) {
    painter.setPen(colors.primary);
    painter.drawText(action, Qt::AlignLeft | Qt::AlignVCenter, actionText(width));
    if (!_link) {
      // The toggle's arrow: up while expanded.
      const qreal cx = action.right() - 5, cy = action.center().y();
      const qreal d = _expanded ? -2.5 : 2.5;
      painter.drawPolyline(QPolygonF({{cx - 4, cy - d}, {cx, cy + d}, {cx + 4, cy - d}}));
    }
  }
  painter.setPen(colors.primaryDivider);
  painter.drawLine(left, height - kMetrics.dividerGap - 1, width - kHorizontalPadding, height - kMetrics.dividerGap - 1);
  painter.restore();
}

}  // namespace qorvi::module::main2
