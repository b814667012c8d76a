// The settings window's user page: avatar, nickname (edited in place),
// mobile number, UID and the entry that closes the registered account, each
// a row with a 72-wide label. It follows the window's settings view model.
#pragma once

#include "app/module/main/pages/desktop_main_layout/settings/change_nickname_input_widget.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;

namespace qorvi::module::main {

class SettingsViewModel;

// 32 × 32: the avatar cropped to a circle, or the placeholder glyph while
// there is none or it cannot be loaded.
class SettingAvatar final : public QWidget {
  Q_OBJECT

public:
  explicit SettingAvatar(QWidget* parent = nullptr);

  void setSource(const QString& url);
  [[nodiscard]] bool showsPicture() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _source;
  QPointer<QWidget> _picture;
};

class UserInfoContent final : public QWidget {
  Q_OBJECT

public:
  // Closing the account starts from the page (the user manager's first step).
  using Unregister = std::function<void(QWidget* context)>;

  // A null model: the one of the enclosing settings window.
  explicit UserInfoContent(QWidget* parent = nullptr, SettingsViewModel* model = nullptr, Unregister unregister = {});

  [[nodiscard]] SettingAvatar* avatar() const { return _avatar; }
  [[nodiscard]] QLabel* nicknameLabel() const { return _nickname; }
  [[nodiscard]] QLabel* mobileLabel() const { return _mobile; }
  [[nodiscard]] QLabel* uidLabel() const { return _uid; }
  [[nodiscard]] QWidget* editButton() const { return _edit; }
  [[nodiscard]] QLabel* unregisterLink() const { return _unregisterLink; }
  // Present while the nickname is edited.
  [[nodiscard]] ChangeNicknameInputWidget* nicknameInput() const { return _input; }

private:
  void refresh();

  SettingsViewModel* _model = nullptr;
  Unregister _unregister;
  SettingAvatar* _avatar = nullptr;
  QLabel* _nickname = nullptr;
  QLabel* _mobile = nullptr;
  QLabel* _uid = nullptr;
  QWidget* _edit = nullptr;
  QLabel* _unregisterLink = nullptr;
  QWidget* _nicknameCell = nullptr;
  QPointer<ChangeNicknameInputWidget> _input;
};

}  // namespace qorvi::module::main
