// "/user_info": the signed-in user's personal information: avatar, nickname,
// mobile number and UID, the cancellation of the user account and the
// log-out. It follows the user and the bound accounts, so a changed avatar,
// nickname, number or account list shows at once.
//
// The avatar is replaced from the photo library or the camera: the picked
// photo is prepared on a worker thread (bounded decode, at least 512 × 512,
// JPEG at quality 30, no metadata) and then uploaded; a photo that cannot be
// prepared shows "压缩图片失败" and nothing is sent.
#pragma once

#include "app/core/utils/throttle.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace qorvi::image {
class BaseIcon;
}

namespace qorvi::module {
class InfoTile;
}

namespace qorvi::module::user_account {

// The avatar's 45 × 45 circle: the picture of the address, or the placeholder
// glyph while there is none or it cannot be loaded. Every address set makes a
// new picture, so the same address loads again after a change.
class InfoAvatar final : public QWidget {
  Q_OBJECT

public:
  explicit InfoAvatar(QWidget* parent = nullptr);

  void setSource(const QString& url);
  [[nodiscard]] const QString& source() const { return _source; }
  [[nodiscard]] bool showsPicture() const;
  // How many pictures were made so far.
  [[nodiscard]] int pictureGeneration() const { return _generation; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _source;
  QPointer<image::BaseIcon> _picture;
  int _generation = 0;
};

class MineInfo final : public QWidget {
  Q_OBJECT

public:
  // What the page hands the picked photo to; tests replace it. Unset: the
  // worker's preparation, then UserManager's upload.
  using AvatarSink = std::function<QCoro::Task<void>(QByteArray bytes)>;

  explicit MineInfo(QWidget* parent = nullptr);

  [[nodiscard]] InfoTile* avatarRow() const { return _avatarRow; }
  [[nodiscard]] InfoAvatar* avatar() const { return _avatar; }
  [[nodiscard]] InfoTile* nicknameRow() const { return _nicknameRow; }
  [[nodiscard]] InfoTile* mobileRow() const { return _mobileRow; }
  [[nodiscard]] InfoTile* uidRow() const { return _uidRow; }
  [[nodiscard]] InfoTile* cancelRow() const { return _cancelRow; }
  [[nodiscard]] QLabel* remark() const { return _remark; }
  [[nodiscard]] QWidget* logoutButton() const { return _logout; }

  // The avatar's text with every "null" removed; empty without user or avatar.
  [[nodiscard]] static QString avatarAddress();
  // "确定退出" + nickname + "的账户吗?".
  [[nodiscard]] QString logoutQuestion() const;

  // The photo sheet: "从相册选择", "拍照".
  void showPhotoSheet();
  // The permission refused for good: the dialog that offers the settings.
  QCoro::Task<void> _showOpenSettingDialog(QString text);
  // A picked photo: prepared, then handed over; none does nothing.
  QCoro::Task<void> _updateAvatarInfo(std::optional<QString> file);
  void _goToLogOff();
  void logout();

  static void setAvatarSinkForTesting(AvatarSink sink);

private:
  void refresh();
  QCoro::Task<void> pickFrom(bool camera);

  InfoTile* _avatarRow = nullptr;
  InfoAvatar* _avatar = nullptr;
  InfoTile* _nicknameRow = nullptr;
  InfoTile* _mobileRow = nullptr;
  InfoTile* _uidRow = nullptr;
  InfoTile* _cancelRow = nullptr;
  QLabel* _remark = nullptr;
  QWidget* _logout = nullptr;
  core::Throttle _cellThrottle;
};

}  // namespace qorvi::module::user_account
