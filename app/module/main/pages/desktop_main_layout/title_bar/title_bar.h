// The title bar's content, right of the search box: the notice and
// trade-account slots (filled by their features), the activity, permission
// and skin entries, and the user's avatar.
#pragma once

#include "app/core/utils/throttle.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::theme {
class ThemeType;
}
namespace qorvi::menu {
class MenuDialogContainer;
}

namespace qorvi::module::main {

// One entry: a glyph of the application font, then its text.
class TitleBarItem final : public QWidget {
  Q_OBJECT

public:
  TitleBarItem(char32_t icon, std::function<QString()> title, std::function<void()> onTap, int rightMargin = 0,
               QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;
  // The title's language changed: size and paint again.
  void retranslate();

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Taken and dropped: it must not reach the strip (maximise).
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  char32_t _icon;
  std::function<QString()> _title;
  std::function<void()> _onTap;
  int _rightMargin;
  bool _hovered = false;
  bool _inDoubleClick = false;
};

// The user's picture in a 24 x 24 circle, or the person glyph while there is
// none or it cannot be loaded. Taps are throttled.
class TitleBarAvatar final : public QWidget {
  Q_OBJECT

public:
  explicit TitleBarAvatar(std::function<void()> onTap, QWidget* parent = nullptr);

  // The user's avatar text; every "null" in it is removed first.
  void setAddress(const QString& avatar);
  [[nodiscard]] const QString& address() const { return _address; }
  [[nodiscard]] bool showsPicture() const { return !_picture.isNull(); }

  [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
  void pictureChanged();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  QString _address;
  QPixmap _picture;
  std::function<void()> _onTap;
  core::Throttle _throttle;
  int _generation = 0;
  bool _inDoubleClick = false;
};

// What the title bar's entries open (given the entry); by default the shell's
// activity, permission and settings windows.
struct TitleBarActions {
  std::function<void(QWidget* context)> openActivity;
  std::function<void(QWidget* context)> openPermission;
  std::function<void(QWidget* context)> openUserInfo;

  [[nodiscard]] static TitleBarActions windows();
};

class TitleBarContainer final : public QWidget {
  Q_OBJECT

public:
  explicit TitleBarContainer(TitleBarActions actions = TitleBarActions::windows(), QWidget* parent = nullptr);

  [[nodiscard]] menu::MenuDialogContainer& skinMenu() const { return *_skinMenu; }
  [[nodiscard]] TitleBarAvatar& avatar() const { return *_avatar; }
  // The notice strip's and the trade-account switcher's places.
  [[nodiscard]] QWidget* noticeSlot() const { return _noticeSlot; }
  [[nodiscard]] QWidget* tradeAccountSlot() const { return _tradeAccountSlot; }
  // What fills the trade-account slot of each title bar made from now on
  // (set at start-up; unset, the slot stays empty and takes no width).
  static void setTradeAccountInstaller(std::function<void(QWidget* slot)> install);

  // Applies a skin choice: here, then to the sub-windows; reported.
  void _changeSkin(const theme::ThemeType& type);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void refreshSkinItems();
  void followUser();

  TitleBarActions _actions;
  std::vector<TitleBarItem*> _items;
  menu::MenuDialogContainer* _skinMenu;
  TitleBarAvatar* _avatar;
  QWidget* _noticeSlot;
  QWidget* _tradeAccountSlot;
};

}  // namespace qorvi::module::main
