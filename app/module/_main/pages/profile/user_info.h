// The profile tab's user header. Signed out: the signed-out avatar,
// "登录/注册" and a chevron; a tap signs in. Signed in: the round avatar (the
// user's address with every "null" taken out; the default-avatar glyph while
// that is empty or the picture is not there), the name ("匿名" without one)
// with the VIP badge, "手机号: " and the masked number, and a chevron; a tap
// reports "profileInfo" and opens the user information page.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::image {
class BaseIcon;
}

namespace qorvi::providers {
class UserManager;
}

namespace qorvi::module::main2 {

class UserInfo final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kSignedOutAvatar = QStringLiteral("assets/images/[theme]/user_avatar_unlogin.svg");
  inline static const QString kVipBadge = QStringLiteral("assets/icons/vip.png");
  inline static const QString kUserInfoPath = QStringLiteral("/userAccount/user_info");
  static constexpr char32_t kDefaultAvatarGlyph = 0xE63C;

  // Null: the user state offered above `parent`, else the engine's.
  explicit UserInfo(QWidget* parent = nullptr, providers::UserManager* users = nullptr);

  // The avatar address as shown: every "null" removed; empty without user.
  [[nodiscard]] QString avatarAddress() const;
  [[nodiscard]] bool signedIn() const;
  // The two lines as painted: name (or "登录/注册") and, signed in, the number line.
  [[nodiscard]] QString nameLine() const;
  [[nodiscard]] QString mobileLine() const;
  [[nodiscard]] bool showsAvatarPicture() const;
  [[nodiscard]] QRectF avatarRect() const;

  void activate();

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void sync();

  providers::UserManager& _users;
  QWidget* _avatarBox = nullptr;
  QPointer<image::BaseIcon> _picture;
  QString _shownAvatar;
};

}  // namespace qorvi::module::main2
