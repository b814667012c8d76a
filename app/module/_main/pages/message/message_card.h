// One message as a widget of its own (the list paints its cards as rows with
// the same layout): the toggle flips the clamp and the link opens through the
// system's URL launcher.
#pragma once

#include "app/module/_main/pages/message/message_card_layout.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace qorvi::module::main2 {

class MessageCard final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxLines = MessageCardLayout::kMaxLines;
  static constexpr int kHorizontalPadding = MessageCardLayout::kHorizontalPadding;

  // Opens an address outside the application; true when the system took it.
  using LinkOpener = std::function<QCoro::Task<bool>(QUrl url)>;
  // The system's URL launcher unless a test sets another (none: the default).
  static void setLinkOpener(LinkOpener opener);
  // The link's tap: http and https go to the opener, anything else is logged.
  static void openLink(const std::optional<QString>& link);
  // How many times a card has laid its content out to decide over-length.
  [[nodiscard]] static qint64 measureCount() { return MessageCardLayout::measureCount(); }

  explicit MessageCard(const Json& message, QWidget* parent = nullptr);

  [[nodiscard]] const MessageCardLayout& layout() const { return _card; }
  [[nodiscard]] QString title() const { return _card.title(); }
  [[nodiscard]] QString content() const { return _card.content(); }
  [[nodiscard]] QString timeText() const { return _card.timeText(); }
  [[nodiscard]] const std::optional<QString>& externalLink() const { return _card.externalLink(); }
  [[nodiscard]] bool expanded() const { return _card.expanded(); }
  [[nodiscard]] bool overLong() const { return _card.overLong(width()); }
  [[nodiscard]] bool showsToggle() const { return _card.showsToggle(width()); }
  [[nodiscard]] QRect actionRect() const { return _card.actionRect(size()); }
  [[nodiscard]] QString actionText() const { return _card.actionText(width()); }

  void setExpanded(bool expanded);
  void openLink() { openLink(_card.externalLink()); }

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override { return _card.heightForWidth(width); }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  MessageCardLayout _card;
};

}  // namespace qorvi::module::main2
