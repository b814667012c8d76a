// The message icon of the account bar and the market and profile pages: a
// badge icon with the total unread count of the message centre (the four
// categories together; only a change of the total repaints). A tap counts
// the click, then opens the message notifications, or the sign-in page for a
// user without a session.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class BadgeIcon;
}

namespace qorvi::module::trade {

class MessageIcon final : public QWidget {
  Q_OBJECT

public:
  inline static constexpr char32_t kGlyph = 0xE623;
  inline static const QString kRoute = QStringLiteral("/main2/message-notification");

  explicit MessageIcon(QWidget* parent = nullptr);

  [[nodiscard]] int count() const;
  [[nodiscard]] ui::BadgeIcon* badge() const { return _badge; }
  [[nodiscard]] QSize sizeHint() const override;

  // What a tap does after counting the click.
  static void onTap();

private:
  ui::BadgeIcon* _badge = nullptr;
};

}  // namespace qorvi::module::trade
