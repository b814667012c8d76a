// The side bar's message entry: the messages glyph with the unread badge (the
// sum of the four categories' counts; only a change of the sum repaints). A
// click opens or raises the message-centre window and reports the tab click.
#pragma once

#include <QWidget>

namespace qorvi::providers {
class MessageCenterViewModel;
}

namespace qorvi::module::main {

class MessageIconItem final : public QWidget {
  Q_OBJECT

public:
  explicit MessageIconItem(providers::MessageCenterViewModel& messages, QWidget* parent = nullptr);

  [[nodiscard]] int count() const { return _count; }
  [[nodiscard]] QSize sizeHint() const override { return {30, 30}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void onCountsChanged();

  providers::MessageCenterViewModel& _messages;
  int _count = 0;
  bool _hovered = false;
};

}  // namespace qorvi::module::main
