// The message centre's overview column: the four categories with their icon,
// unread badge, name, latest time and text. Asks the shared state for the
// unread summary once it is first shown; a category without content is
// disabled and shows no time.
#pragma once

#include "app/providers/message_center/message_center_view_model.h"

#include <QWidget>

namespace qorvi::module::main2 {

class MessageViewModel;

// One category's row, painted.
class MessageNotificationItem final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 72;
  static constexpr int kIcon = 40;

  MessageNotificationItem(MessageViewModel& model, providers::MsgCategory category, QWidget* parent = nullptr);

  [[nodiscard]] providers::MsgCategory category() const { return _category; }
  // Rereads the shared state; repaints only when one of its values changed.
  void refresh();
  [[nodiscard]] int count() const { return _count; }
  [[nodiscard]] QString timeText() const { return _noContent ? QString() : _time.trimmed(); }
  [[nodiscard]] QString text() const { return _text; }
  [[nodiscard]] bool selected() const;
  // Where the badge sits (empty without one).
  [[nodiscard]] QRectF badgeRect() const;

  [[nodiscard]] QSize sizeHint() const override { return {280, kHeight}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  MessageViewModel& _model;
  providers::MsgCategory _category;
  int _count = -1;
  QString _time;
  QString _text;
  bool _noContent = false;
  bool _hovered = false;
};

class MessageNotification final : public QWidget {
  Q_OBJECT

public:
  explicit MessageNotification(MessageViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] MessageNotificationItem* item(providers::MsgCategory category) const;

protected:
  void showEvent(QShowEvent* event) override;

private:
  MessageViewModel& _model;
  QList<MessageNotificationItem*> _items;
  bool _asked = false;
};

}  // namespace qorvi::module::main2
