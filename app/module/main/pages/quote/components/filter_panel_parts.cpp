#include "app/module/main/pages/quote/components/filter_panel_parts.h"

#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::main {

using Style = FilterPanelStyle;

QFont filterPanelFont(int size, int weight) {
  QFont font;
  font.setPixelSize(size);
  font.setWeight(QFont::Weight(weight));
  return font;
}

FilterTapText::FilterTapText(QString text, Look look, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _look(look), _onTap(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setObjectName(_text);
  theme::AppTheme::repaintOnChange(this);
}

void FilterTapText::setAccent(bool accent) {
  if (_accent == accent) return;
  _accent = accent;
  update();
}

QSize FilterTapText::sizeHint() const {
  return {QFontMetrics(filterPanelFont(_size)).horizontalAdvance(_text) + 2 * Style::kInset, Style::kButtonHeight};
}

void FilterTapText::paintEvent(QPaintEvent*) {
  const auto& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor pen = _accent ? c.accentText : c.primaryText;
  if (_look == Look::outlined) {
    // The faint-line role: the dividers' colours vanish against the dark panel.
    p.setPen(c.remarksText);
    p.setBrush(c.panelBackground);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  } else if (_look == Look::filled) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.secondary);
    p.drawRoundedRect(rect(), 2, 2);
    pen = c.buttonText;
  }
  p.setFont(filterPanelFont(_size));
  p.setPen(pen);
  p.drawText(rect(), Qt::AlignCenter, _text);
}

void FilterTapText::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

FilterSectionTitle::FilterSectionTitle(QString title, QWidget* parent) : QWidget(parent), _title(std::move(title)) {
  setFixedHeight(Style::kTitleTop + Style::kTitleSize + 6 + Style::kTitleBottom);
  theme::AppTheme::repaintOnChange(this);
}

int FilterSectionTitle::titleRight() const {
  return Style::kInset + QFontMetrics(filterPanelFont(Style::kTitleSize, 900)).horizontalAdvance(_title);
}

void FilterSectionTitle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(filterPanelFont(Style::kTitleSize, 900));
  p.setPen(theme::AppTheme::of(this).color().primaryText);
  p.drawText(QRect(Style::kInset, Style::kTitleTop, width() - Style::kInset, height() - Style::kTitleTop - Style::kTitleBottom),
             Qt::AlignLeft | Qt::AlignVCenter, _title);
}

FilterExpandArrow::FilterExpandArrow(bool expanded, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
  setProperty("expanded", expanded);
  setFixedSize(Style::kArrowSize, Style::kArrowSize);
  setCursor(Qt::PointingHandCursor);
}

void FilterExpandArrow::setExpanded(bool expanded) {
  if (this->expanded() == expanded) return;
  setProperty("expanded", expanded);
  update();
}

void FilterExpandArrow::paintEvent(QPaintEvent*) {
  const bool open = expanded();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(theme::AppTheme::of(this).color().secondaryText, 1.5));
  const qreal w = width(), h = height();
  const qreal top = open ? h * 0.65 : h * 0.35, tip = open ? h * 0.35 : h * 0.65;
  p.drawPolyline(QPolygonF({QPointF(w * 0.2, top), QPointF(w * 0.5, tip), QPointF(w * 0.8, top)}));
}

void FilterExpandArrow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && _onTap) _onTap();
}

FilterPanelDivider::FilterPanelDivider(std::function<void(int, bool)> onDrag, QWidget* parent)
    : QWidget(parent), _onDrag(std::move(onDrag)) {
  setFixedWidth(Style::kDivider);
  setCursor(Qt::SizeHorCursor);
  theme::AppTheme::repaintOnChange(this);
}

void FilterPanelDivider::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), theme::AppTheme::of(this).color().primaryDivider);
}

void FilterPanelDivider::mousePressEvent(QMouseEvent* event) {
  _startX = qRound(event->globalPosition().x());
  if (_onDrag) _onDrag(0, true);
}

void FilterPanelDivider::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  if (_onDrag) _onDrag(qRound(event->globalPosition().x()) - _startX, false);
}

FilterPanelBody addFilterPanelBody(QWidget* panel, QVBoxLayout* column, std::function<void()> onReset,
                                   std::function<void()> onConfirm) {
  const l10n::L10n texts = l10n::L10n::of(panel);
  auto* scroll = new QScrollArea(panel);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The page paints the panel's colour under the sections.
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  column->addWidget(scroll, 1);
  auto* bottom = new QWidget(panel);
  bottom->setFixedHeight(Style::kBottomHeight);
  auto* buttons = new QHBoxLayout(bottom);
  buttons->setContentsMargins(Style::kInset, 0, Style::kInset, 0);
  buttons->setSpacing(Style::kButtonGap);
  auto* reset = new FilterTapText(texts.quotes_warrants_reset(), FilterTapText::Look::outlined, std::move(onReset), bottom);
  auto* confirm = new FilterTapText(texts.selfTab_groupManageDialogSubmit(), FilterTapText::Look::filled,
                                    std::move(onConfirm), bottom);
  reset->setFixedHeight(Style::kButtonHeight);
  confirm->setFixedHeight(Style::kButtonHeight);
  buttons->addWidget(reset, 1);
  buttons->addWidget(confirm, 1);
  column->addWidget(bottom);
  return {scroll, reset, confirm};
}

FilterSummaryBar makeFilterSummaryBar(QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setFixedHeight(Style::kSummaryHeight);
  auto* row = new QHBoxLayout(bar);
  // The last pixel row is the painted bottom border.
  row->setContentsMargins(Style::kInset, 0, Style::kInset, 1);
  row->setSpacing(8);
  return {bar, row};
}

void paintFilterPanelBack(QPainter& p, const QWidget* context, const QRect& panel) {
  const auto& c = theme::AppTheme::of(context).color();
  p.fillRect(panel, c.panelBackground);
  p.fillRect(QRect(panel.x(), panel.bottom() - Style::kBottomHeight + 1, panel.width(), 1), c.primaryDivider);
}

void paintFilterCount(QPainter& p, const QWidget* context, const QRect& bar, int left, int count, const QString& noun) {
  const auto& c = theme::AppTheme::of(context).color();
  p.fillRect(QRect(bar.left(), bar.bottom(), bar.width(), 1), c.primaryDivider);
  const l10n::L10n texts = l10n::L10n::of(context);
  p.setFont(filterPanelFont(Style::kSummarySize));
  int x = left;
  const auto draw = [&](const QString& text, const QColor& colour) {
    p.setPen(colour);
    const int w = p.fontMetrics().horizontalAdvance(text);
    p.drawText(QRect(x, bar.top(), w, bar.height() - 1), Qt::AlignVCenter | Qt::AlignLeft, text);
    x += w;
  };
  draw(texts.quotes_stock_count_tips1(), c.secondaryText);
  draw(QStringLiteral(" %1 ").arg(count), c.highlightText);
  draw(noun, c.secondaryText);
}

}  // namespace qorvi::module::main
