// The side bar's message entry: a centred badge icon with the desktop messages
// glyph and the unread count (the sum of the four categories' counts; only a
// change of the sum repaints), brighter under the mouse. A
// click opens or raises the message-centre window and reports the tab click.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class BadgeIcon;
}

namespace qorvi::providers {
class MessageCenterViewModel;
}

namespace qorvi::module::main {

class MessageIconItem final : public QWidget {
  Q_OBJECT

public:
  explicit MessageIconItem(providers::MessageCenterViewModel& messages, QWidget* parent = nullptr);

  [[nodiscard]] int count() const { return _count; }
  // The centred badge icon (the item takes its clicks).
  [[nodiscard]] ui::BadgeIcon* badge() const { return _badge; }

protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void onCountsChanged();
  void recolour();

  providers::MessageCenterViewModel& _messages;
  int _count = 0;
  bool _hovered = false;
  ui::BadgeIcon* _badge = nullptr;
};

}  // namespace qorvi::module::main
