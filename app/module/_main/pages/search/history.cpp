#include "app/module/_main/pages/search/history.h"

#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::main2 {

namespace {
constexpr char16_t kDeleteGlyph = 59061;
}

HistoryChipLayout HistoryChipLayout::build(const search::SearchHistory& history, int width, const QFont& chipFont) {
  HistoryChipLayout out;
  if (history.isEmpty()) return out;
  out.clearRect = QRect(width - 14 - 4, (kHeaderHeight - 14) / 2, 14, 14).adjusted(-6, -6, 6, 6);
  const QFontMetrics fm(chipFont);
  int x = 0;
  int line = 0;
  const QList<search::SearchHistoryEntry> newest = history.newestFirst();
  for (qsizetype i = 0; i < std::min<qsizetype>(newest.size(), search::SearchHistory::kMaxShown); ++i) {
    const QString& keyword = newest[i].keyword;
    const int textRoom = kChipMaxWidth - 2 * kChipPadding;
    const QString shown = fm.elidedText(keyword, Qt::ElideRight, textRoom);
    const int chipWidth = std::min(kChipMaxWidth, fm.horizontalAdvance(shown) + 2 * kChipPadding);
    if (x > 0 && x + chipWidth > width) {
      x = 0;
      ++line;
    }
    if (line >= kMaxLines) break;
    const QRect rect(x, kHeaderHeight + line * (kChipHeight + kGap), chipWidth, kChipHeight);
    out.chips << Chip{keyword, shown, rect};
    x += chipWidth + kGap;
  }
  out.height = out.chips.isEmpty() ? kHeaderHeight : out.chips.last().rect.bottom() + 1 + kGap;
  return out;
}

int HistoryChipLayout::hitTest(QPoint point) const {
  for (qsizetype i = 0; i < chips.size(); ++i) {
    if (chips[i].rect.contains(point)) return static_cast<int>(i);
  }
  return -1;
}

History::History(std::function<void(const QString&)> onTap, std::function<void()> onClear, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)), _onClear(std::move(onClear)) {
  setMouseTracking(true);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QFont History::chipFont() const {
  QFont f = font();
  f.setPixelSize(12);
  return f;
}

void History::setHistory(search::SearchHistory history) {
  _history = std::move(history);
  relayout();
}

void History::relayout() {
  _layout = HistoryChipLayout::build(_history, width(), chipFont());
  updateGeometry();
  update();
}

int History::heightForWidth(int width) const { return HistoryChipLayout::build(_history, width, chipFont()).height; }
QSize History::sizeHint() const { return {320, _layout.height}; }

void History::resizeEvent(QResizeEvent*) { relayout(); }

void History::paintEvent(QPaintEvent*) {
  if (_history.isEmpty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QFont title = font();
  title.setPixelSize(16);
  title.setWeight(QFont::Medium);
  p.setFont(title);
  p.setPen(c.primaryText);
  p.drawText(QRect(0, 0, width(), HistoryChipLayout::kHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter,
             l10n::L10n::of(this).search_history());
  p.setFont(theme::iconFont(14));
  p.setPen(c.secondaryText);
  p.drawText(_layout.clearRect, Qt::AlignCenter, QString(QChar(kDeleteGlyph)));
  p.setFont(chipFont());
  for (const auto& chip : _layout.chips) {
    QPainterPath pill;
    pill.addRoundedRect(QRectF(chip.rect), chip.rect.height() / 2.0, chip.rect.height() / 2.0);
    p.fillPath(pill, c.placeholderBackground);
    p.setPen(c.primaryText);
    p.drawText(chip.rect, Qt::AlignCenter, chip.shown);
  }
}

void History::mouseMoveEvent(QMouseEvent* event) {
  const bool onTarget = _layout.hitTest(event->position().toPoint()) >= 0 || _layout.clearRect.contains(event->position().toPoint());
  setCursor(onTarget ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void History::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!_history.isEmpty() && _layout.clearRect.contains(at)) {
    if (_onClear) _onClear();
    return;
  }
  const int chip = _layout.hitTest(at);
  if (chip >= 0 && _onTap) _onTap(_layout.chips[chip].keyword);
}

}  // namespace qorvi::module::main2
