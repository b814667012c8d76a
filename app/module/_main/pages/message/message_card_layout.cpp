#include "app/module/_main/pages/message/message_card_layout.h"

#include "app/module/_main/pages/message/message_rules.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <limits>
#include <vector>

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
  // Each UTF-16 unit's advance in the content font, filled as met (-1: not yet).
  mutable std::vector<qint16> advances = std::vector<qint16>(0x10000, -1);

  // No shaping makes a character narrower than this: kerning and ligatures
  // take far less than a quarter. Spaces may hang at a line's end, marks and
  // format characters may join or vanish, and a half of a surrogate pair says
  // nothing alone: they count nothing.
  [[nodiscard]] int narrowest(QChar c) const {
    if (c.isSpace() || c.isSurrogate() || c.isMark() || c.category() == QChar::Other_Format ||
        c.category() == QChar::Other_Control) {
      return 0;
    }
    qint16& known = advances[c.unicode()];
    if (known < 0) known = qint16(std::clamp(contentMetrics.horizontalAdvance(QString(c)) * 3 / 4, 0, 0x7fff));
    return known;
  }
};
const CardFonts& fonts() {
  static const CardFonts f;
  return f;
}

// Where the content is surely wider than `extent` laid end to end, or -1.
// Lines are at most the text width, so content wider than n widths takes more
// than n lines, and the lines before the last of those end before this point.
// The bound holds while every character fits a line; at a sliver of a width a
// line holds one character however wide it is.
bool boundApplies(int textWidth) { return textWidth >= 64; }

qsizetype beyond(const QString& text, qint64 extent) {
  const CardFonts& f = fonts();
  qint64 sum = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    sum += f.narrowest(text[i]);
    if (sum > extent) return i + 1;
  }
  return -1;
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
  // Content surely wider than five lines needs no layout to decide; the rest
  // is laid out, six lines at most.
  if (boundApplies(textWidth(width)) && beyond(_content, qint64(kMaxLines) * textWidth(width)) >= 0) {
    _overLong = true;
    _linesWidth = -1;
    return;
  }
  _lines = lineRanges(_content, fonts().content, textWidth(width), kMaxLines + 1);
  _linesWidth = width;
  _overLong = _lines.size() > kMaxLines;
}

const MessageCardLayout::Lines& MessageCardLayout::firstLines(int width) const {
  measure(width);
  if (_linesWidth != width) {
    // Painting a clamped card: only as much text as surely fills eight lines
    // is laid out; its first six lines are those of the whole content.
    _linesWidth = width;
    const qsizetype cut = boundApplies(textWidth(width)) ? beyond(_content, qint64(kMaxLines + 2) * textWidth(width)) : -1;
    _lines = lineRanges(cut < 0 ? _content : _content.left(cut), fonts().content, textWidth(width), kMaxLines + 1);
  }
  return _lines;
}

const MessageCardLayout::Lines& MessageCardLayout::allLines(int width) const {
  if (!overLong(width)) return firstLines(width);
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
  const int collapsed = _overLong ? kMaxLines : int(_lines.size());
  const int lines = std::max(1, _expanded ? int(allLines(width).size()) : collapsed);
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
  const Lines& lines = _expanded ? allLines(width) : firstLines(width);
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
