#include "app/module/_main/pages/message/message_card.h"

#include "app/module/_main/pages/message/message_rules.h"
#include "app/module/utils/jump_to_target.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QFontMetrics>
#include <QMouseEvent>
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
};
constexpr CardMetrics kMetrics;

MessageCard::LinkOpener& linkOpener() {
  static MessageCard::LinkOpener opener;
  return opener;
}

qint64& measures() {
  static qint64 count = 0;
  return count;
}


// The lines of `text` at `width`: each line's text range.
QList<std::pair<int, int>> lineRanges(const QString& text, const QFont& font, int width) {
  QList<std::pair<int, int>> out;
  // The layout breaks lines only at its own separator; the length stays.
  QString laidOut = text;
  laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(laidOut, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    out.append({line.textStart(), line.textLength()});
  }
  layout.endLayout();
  return out;
}

}  // namespace

void MessageCard::setLinkOpener(LinkOpener opener) { linkOpener() = std::move(opener); }

qint64 MessageCard::measureCount() { return measures(); }

MessageCard::MessageCard(const Json& message, QWidget* parent)
    : QWidget(parent),
      _title(messageField(message, "title")),
      _content(messageField(message, "content")),
      _time(messageTimeText(message)),
      _titleFont(messageFont(14, true)),
      _contentFont(messageFont(13)),
      _timeFont(messageFont(12)) {
  if (message.is_object()) {
    if (const auto link = message.find("externalLink"); link != message.end() && link->is_string()) {
      _link = json::qstr(*link);
    }
  }
  setMouseTracking(true);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int MessageCard::contentLines(int width) const {
  // Layouts ask for the height at one width again and again.
  if (width != _linesWidth) {
    _linesWidth = width;
    _lines = int(lineRanges(_content, _contentFont, textWidth(width)).size());
  }
  return _lines;
}

void MessageCard::measure() const {
  if (width() == _measuredWidth) return;
  _measuredWidth = width();
  ++measures();
  _overLong = contentLines(width()) > kMaxLines;
}

bool MessageCard::overLong() const {
  measure();
  return _overLong;
}

int MessageCard::heightForWidth(int width) const {
  const int lines = std::max(1, contentLines(width));
  const int shown = _expanded ? lines : std::min(lines, kMaxLines);
  const int lineHeight = QFontMetrics(_contentFont).lineSpacing();
  return kMetrics.top + QFontMetrics(_titleFont).height() + kMetrics.contentGap + shown * lineHeight +
         kMetrics.contentGap + kMetrics.bottomRow + kMetrics.dividerGap + 1 + kMetrics.dividerGap;
}

QSize MessageCard::sizeHint() const {
  const int w = width() > 0 ? width() : 520;
  return {w, heightForWidth(w)};
}

void MessageCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  measure();
}

void MessageCard::setExpanded(bool expanded) {
  if (_expanded == expanded) return;
  _expanded = expanded;
  updateGeometry();
  update();
}

QString MessageCard::actionText() const {
  const l10n::L10n l10n = l10n::L10n::of(this);
  if (_link) return l10n.main_message_look_detail();
  if (overLong()) return _expanded ? l10n.message_pack_up() : l10n.message_expansion();
  return {};
}

QRect MessageCard::actionRect() const {
  const QString text = actionText();
  if (text.isEmpty()) return {};
  const int textWidth = QFontMetrics(_timeFont).horizontalAdvance(text) + (_link ? 0 : 14);
  const int bottom = height() - kMetrics.dividerGap - 1 - kMetrics.dividerGap;
  return {width() - kHorizontalPadding - textWidth, bottom - kMetrics.bottomRow, textWidth, kMetrics.bottomRow};
}

void MessageCard::openLink() {
  if (!_link) return;
  const std::optional<QUrl> url = openableMessageLink(*_link);
  if (!url) {
    app_core::QORVLog::info(QStringLiteral("message link not opened (only http and https): ") +
                            (_link->isEmpty() ? QStringLiteral("<empty>") : _link->left(200)));
    return;
  }
  LinkOpener opener = linkOpener() ? linkOpener() : LinkOpener(&module::launchUrl);
  async::spawn([opener, target = *url]() -> QCoro::Task<void> {
    auto opening = opener(target);
    if (!co_await std::move(opening)) {
      app_core::QORVLog::info(QStringLiteral("message link refused: ") + target.toString());
    }
  });
}

void MessageCard::mouseMoveEvent(QMouseEvent* event) {
  setCursor(actionRect().contains(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void MessageCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && actionRect().contains(event->position().toPoint())) {
    if (_link) {
      openLink();
    } else if (overLong()) {
      setExpanded(!_expanded);
    }
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void MessageCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = theme::AppTheme::of(this).color();
  const int left = kHorizontalPadding;
  const int w = textWidth(width());
  int y = kMetrics.top;

  painter.setFont(_titleFont);
  painter.setPen(colors.primaryText);
  const QFontMetrics titleMetrics(_titleFont);
  painter.drawText(QRect(left, y, w, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(_title, Qt::ElideRight, w));
  y += titleMetrics.height() + kMetrics.contentGap;

  painter.setFont(_contentFont);
  painter.setPen(colors.secondaryText);
  const QFontMetrics contentMetrics(_contentFont);
  const auto lines = lineRanges(_content, _contentFont, w);
  const int shown = _expanded ? int(lines.size()) : std::min<int>(int(lines.size()), kMaxLines);
  for (int i = 0; i < shown; ++i) {
    QString text = _content.mid(lines[i].first, lines[i].second);
    if (i == shown - 1 && shown < int(lines.size())) {
      text = contentMetrics.elidedText(_content.mid(lines[i].first).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                       Qt::ElideRight, w);
    }
    painter.drawText(QRect(left, y, w, contentMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                     text.trimmed());
    y += contentMetrics.lineSpacing();
  }

  const int bottom = height() - kMetrics.dividerGap - 1 - kMetrics.dividerGap;
  painter.setFont(_timeFont);
  painter.setPen(colors.tertiaryText);
  painter.drawText(QRect(left, bottom - kMetrics.bottomRow, w, kMetrics.bottomRow), Qt::AlignLeft | Qt::AlignVCenter,
                   _time);
  const QRect action = actionRect();
  if (!action.isEmpty()) {
    painter.setPen(colors.primary);
    painter.drawText(action, Qt::AlignLeft | Qt::AlignVCenter, actionText());
    if (!_link) {
      // The toggle's arrow: up while expanded.
      const qreal cx = action.right() - 5, cy = action.center().y();
      const qreal d = _expanded ? -2.5 : 2.5;
      painter.drawPolyline(QPolygonF({{cx - 4, cy - d}, {cx, cy + d}, {cx + 4, cy - d}}));
    }
  }
  painter.setPen(colors.primaryDivider);
  painter.drawLine(left, height() - kMetrics.dividerGap - 1, width() - kHorizontalPadding,
                   height() - kMetrics.dividerGap - 1);
}

}  // namespace qorvi::module::main2
