#include "app/module/_main/pages/message/message_notification.h"

#include "app/module/_main/pages/message/message_rules.h"
#include "app/module/_main/pages/message/message_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/controls/badge_icon.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace qorvi::module::main2 {

using providers::MsgCategory;

namespace {

struct CategoryLook {
  QString icon;
  QString (*name)(const l10n::L10n&);
};

CategoryLook look(MsgCategory category) {
  switch (category) {
    case MsgCategory::accountMsg:
      return {QStringLiteral(":/assets/icons/account.svg"), [](const l10n::L10n& l) { return l.message_mainType1(); }};
    case MsgCategory::orderMsg:
      return {QStringLiteral(":/assets/icons/order.svg"), [](const l10n::L10n& l) { return l.message_mainType4(); }};
    case MsgCategory::systemMsg:
      return {QStringLiteral(":/assets/icons/notice.svg"), [](const l10n::L10n& l) { return l.message_mainType2(); }};
    case MsgCategory::extensionMsg:
      break;
  }
  return {QStringLiteral(":/assets/icons/extension.svg"), [](const l10n::L10n& l) { return l.message_mainType3(); }};
}


constexpr int kPadding = 16;
constexpr int kTimeBox = 95;

}  // namespace

MessageNotificationItem::MessageNotificationItem(MessageViewModel& model, MsgCategory category, QWidget* parent)
    : QWidget(parent), _model(model), _category(category) {
  setFixedHeight(kHeight);
  refresh();
  model.shared().listen(this, [this] { refresh(); });
  model.store().category.listen(this, [this] { update(); });
}

void MessageNotificationItem::refresh() {
  const auto& c = _model.shared().category(_category);
  if (c.count == _count && c.time == _time && c.text == _text && c.noContext == _noContent) return;
  _count = c.count;
  _time = c.time;
  _text = c.text;
  _noContent = c.noContext;
  setEnabled(!_noContent);
  setCursor(_noContent ? Qt::ArrowCursor : Qt::PointingHandCursor);
  update();
}

bool MessageNotificationItem::selected() const { return isEnabled() && _model.category() == _category; }

QRectF MessageNotificationItem::badgeRect() const {
  return ui::countBadgeRect(QRectF(kPadding, (kHeight - kIcon) / 2.0, kIcon, kIcon), _count);
}

void MessageNotificationItem::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QWidget::enterEvent(event);
}

void MessageNotificationItem::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QWidget::leaveEvent(event);
}

void MessageNotificationItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint())) {
    _model.setCategory(_category);
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void MessageNotificationItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = theme::AppTheme::of(this).color();
  if (selected()) {
    painter.fillRect(rect(), colors.tintBackground);
  } else if (isEnabled() && _hovered) {
    painter.fillRect(rect(), colors.hoverBackground);
  }
  const CategoryLook l = look(_category);
  const QRectF icon(kPadding, (kHeight - kIcon) / 2.0, kIcon, kIcon);
  QSvgRenderer renderer(l.icon);
  if (renderer.isValid()) {
    renderer.render(&painter, icon);
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.tintBackground);
    painter.drawEllipse(icon);
  }
  ui::paintCountBadge(painter, icon, _count, colors.buttonText);
  const int left = int(icon.right()) + 12;
  const int right = width() - kPadding;
  const QFont nameFont = messageFont(14, true);
  const QFont smallFont = messageFont(12);
  const int firstTop = int(icon.top());
  int nameRight = right;
  painter.setFont(smallFont);
  painter.setPen(colors.tertiaryText);
  if (!_noContent) {
    painter.drawText(QRect(right - kTimeBox, firstTop, kTimeBox, 20), Qt::AlignRight | Qt::AlignVCenter,
                     _time.trimmed());
    nameRight -= kTimeBox;
  }
  painter.setFont(nameFont);
  painter.setPen(colors.primaryText);
  painter.drawText(QRect(left, firstTop, nameRight - left, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(nameFont).elidedText(l.name(l10n::L10n::of(this)), Qt::ElideRight, nameRight - left));
  painter.setFont(smallFont);
  painter.setPen(colors.secondaryText);
  painter.drawText(QRect(left, firstTop + 22, right - left, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(smallFont).elidedText(_text, Qt::ElideRight, right - left));
}

MessageNotification::MessageNotification(MessageViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (MsgCategory category : kOverviewOrder) {
    auto* item = new MessageNotificationItem(model, category, this);
    _items << item;
    layout->addWidget(item);
  }
  layout->addStretch(1);
}

MessageNotificationItem* MessageNotification::item(MsgCategory category) const {
  for (MessageNotificationItem* item : _items) {
    if (item->category() == category) return item;
  }
  return nullptr;
}

void MessageNotification::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_asked) return;
  _asked = true;
  async::spawn([&shared = _model.shared()]() -> QCoro::Task<void> { (void)co_await shared.getUnreadMessageSummary(); });
}

}  // namespace qorvi::module::main2
