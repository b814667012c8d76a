#include "app/core/utils/logPanel/debug_log_row_delegate.h"

#include "app/core/utils/logPanel/debug_log_list_model.h"
#include "app/core/utils/logPanel/debug_log_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/on_fill_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QTextLayout>

namespace qorvi::core {

namespace style = debug_log_style;

namespace {

constexpr QChar kEllipsis(0x2026);

bool hasLineBreak(const QString& text) {
  for (const QChar c : text) {
    if (c == u'\n' || c == u'\r') return true;
  }
  return false;
}

// The common case, decided without a text layout.
bool fitsOneLine(const QString& text, const QFontMetrics& fm, int width) {
  // Longer than the width in pixels: taken as not fitting without measuring.
  if (text.size() > width) return false;
  return !hasLineBreak(text) && fm.horizontalAdvance(text) <= width;
}

}  // namespace

struct DebugLogRowDelegate::Row {
  QRect time;
  QRect badge;
  QRect message;
  QString timeText;
  QString tag;
  QStringList lines;
  int height = 0;
};

DebugLogRowDelegate::DebugLogRowDelegate(QObject* parent) : QStyledItemDelegate(parent), _mono(monoFont()) {}

QFont DebugLogRowDelegate::monoFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(style::kMonoPixelSize);
  return font;
}

QFont DebugLogRowDelegate::badgeFont(const QFont& base) {
  QFont font = base;
  font.setPixelSize(style::kBadgePixelSize);
  font.setBold(true);
  return font;
}

QStringList DebugLogRowDelegate::messageLines(const QString& text, const QFont& font, int width, int maxLines) {
  QStringList out;
  if (maxLines <= 0) return out;
  width = std::max(width, 1);
  const QFontMetrics fm(font);
  if (fitsOneLine(text, fm, width)) return {text};
  // Only what can fit is laid out, so a huge message costs no more than a short one.
  const qsizetype fitMax = qsizetype(maxLines) * (width / std::max(1, fm.averageCharWidth() / 2) + 1) + 64;
  const bool capped = text.size() > fitMax;
  QString shown = capped ? text.left(fitMax) : text;
  shown.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
  shown.replace(u'\n', QChar::LineSeparator);
  shown.replace(u'\r', QChar::LineSeparator);

  QTextLayout layout(shown, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (int i = 0; i < maxLines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    QString own = shown.mid(line.textStart(), line.textLength());
    const bool hardBreak = own.endsWith(QChar::LineSeparator);
    if (hardBreak) {
      own.chop(1);
    } else {
      // A soft break leaves the spaces it broke at hanging past the width.
      while (!own.isEmpty() && own.back().isSpace()) own.chop(1);
    }
    if (i < maxLines - 1) {
      out.append(own);
      continue;
    }
    const bool more = capped || layout.createLine().isValid();
    if (!more) {
      out.append(own);
    } else if (hardBreak) {
      // The line fits but later lines are hidden: say so at its end.
      out.append(fm.elidedText(own + kEllipsis, Qt::ElideRight, width));
    } else {
      QString tail = shown.mid(line.textStart());
      tail.replace(QChar::LineSeparator, u' ');
      QString elided = fm.elidedText(tail, Qt::ElideRight, width);
      if (!elided.endsWith(kEllipsis)) elided = fm.elidedText(own + kEllipsis, Qt::ElideRight, width);
      out.append(elided);
    }
  }
  layout.endLayout();
  if (out.isEmpty()) out.append(QString());
  return out;
}

DebugLogRowDelegate::Row DebugLogRowDelegate::layoutRow(const QStyleOptionViewItem& option, const QModelIndex& index,
                                                        int width, bool withLines) const {
  Row row;
  row.timeText = index.data(DebugLogListModel::TimeRole).toString();
  row.tag = index.data(DebugLogListModel::TagRole).toString();
  const QFontMetrics mono(_mono);
  const QFontMetrics badge(badgeFont(option.font));
  const int lineHeight = mono.lineSpacing();

  int x = style::kRowHPadding;
  const int top = style::kRowVPadding;
  const int timeWidth = std::max(mono.horizontalAdvance(row.timeText), mono.horizontalAdvance(QStringLiteral("00:00:00")));
  row.time = QRect(x, top, timeWidth, lineHeight);
  x += timeWidth + style::kSpacing;

  const int badgeWidth = badge.horizontalAdvance(row.tag) + 2 * style::kBadgeHPadding;
  const int badgeHeight = std::min(lineHeight, badge.height() + 2 * style::kBadgeVPadding);
  row.badge = QRect(x, top + (lineHeight - badgeHeight) / 2, badgeWidth, badgeHeight);
  x += badgeWidth + style::kSpacing;

  const int messageWidth = std::max(1, width - x - style::kRowHPadding);
  const QString message = index.data(Qt::DisplayRole).toString();
  int lineCount = 1;
  if (withLines) {
    row.lines = messageLines(message, _mono, messageWidth, style::kMessageMaxLines);
    lineCount = int(row.lines.size());
  } else if (!fitsOneLine(message, mono, messageWidth)) {
    // Anything that does not fit one line fills both; more lines would need the layout.
    lineCount = style::kMessageMaxLines <= 2
                    ? style::kMessageMaxLines
                    : int(messageLines(message, _mono, messageWidth, style::kMessageMaxLines).size());
  }
  row.message = QRect(x, top, messageWidth, lineHeight * lineCount);
  row.height = row.message.height() + 2 * style::kRowVPadding;
  return row;
}

namespace {

int rowWidth(const QStyleOptionViewItem& option) {
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) return view->viewport()->width();
  return option.rect.width();
}

}  // namespace

QSize DebugLogRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int width = rowWidth(option);
  return {width, layoutRow(option, index, width, false).height};
}

void DebugLogRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  opt.text.clear();
  const QStyle* qstyle = opt.widget ? opt.widget->style() : QApplication::style();
  qstyle->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);

  const Row row = layoutRow(option, index, option.rect.width(), true);
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  const QColor secondary = selected ? text : option.palette.color(QPalette::PlaceholderText);

  painter->save();
  painter->translate(option.rect.topLeft());
  painter->setRenderHint(QPainter::Antialiasing);

  painter->setFont(_mono);
  painter->setPen(secondary);
  painter->drawText(row.time, Qt::AlignLeft | Qt::AlignVCenter, row.timeText);

  painter->setPen(Qt::NoPen);
  painter->setBrush(style::tagColor(row.tag, theme::AppTheme::of(opt.widget).color()));
  painter->drawRoundedRect(row.badge, style::kBadgeRadius, style::kBadgeRadius);
  painter->setFont(badgeFont(option.font));
  painter->setPen(theme::onFillStyle().ink);
  painter->drawText(row.badge, Qt::AlignCenter, row.tag);

  painter->setFont(_mono);
  painter->setPen(text);
  const int lineHeight = QFontMetrics(_mono).lineSpacing();
  for (int i = 0; i < row.lines.size(); ++i) {
    const QRect lineRect(row.message.left(), row.message.top() + i * lineHeight, row.message.width(), lineHeight);
    painter->drawText(lineRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, row.lines.at(i));
  }
  painter->restore();
}

}  // namespace qorvi::core
