// The settings window's about page: the version with the manual upgrade
// check, the agreements' links and the web site's link.
#pragma once

#include "app/module/main/pages/desktop_main_layout/settings/setting_url.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>

class QLabel;

namespace qorvi::ui {
class LoadingProgressIndicator;
}

namespace qorvi::module::main {

class SettingsTapLabel;

// The version text and "check for updates". A tap while no check runs shows
// the spinner and asks the main window to check; the answer ends it. A tap
// during a check is ignored.
class VersionCheckItem final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kVersion = QStringLiteral("v4.23.0.1124.1375");
  using Check = std::function<QCoro::Task<void>()>;

  explicit VersionCheckItem(QWidget* parent = nullptr, Check check = {});

  [[nodiscard]] bool isChecking() const { return _checking; }
  [[nodiscard]] SettingsTapLabel* checkButton() const { return _button; }
  void tap();

private:
  QCoro::Task<void> runCheck();
  void setChecking(bool checking);

  Check _check;
  bool _checking = false;
  SettingsTapLabel* _button = nullptr;
  ui::LoadingProgressIndicator* _spinner = nullptr;
};

// A titled block of links, 40 from the left and 24 from the top.
class SettingLinkBlock : public QWidget {
  Q_OBJECT

public:
  struct Link {
    QString text;
    QUrl url;
  };

  SettingLinkBlock(const QString& title, const std::vector<Link>& links, SettingUrlOpener opener, QWidget* parent);

  [[nodiscard]] QList<SettingsTapLabel*> links() const { return _links; }

private:
  QList<SettingsTapLabel*> _links;
};

// 《用户服务协议》 and 《隐私政策》.
class PolicyItem final : public SettingLinkBlock {
  Q_OBJECT

public:
  explicit PolicyItem(QWidget* parent = nullptr, SettingUrlOpener opener = systemUrlOpener());
};

// The broker's web site.
class MoreItem final : public SettingLinkBlock {
  Q_OBJECT

public:
  explicit MoreItem(QWidget* parent = nullptr, SettingUrlOpener opener = systemUrlOpener());
};

class VersionInfoContent final : public QWidget {
  Q_OBJECT

public:
  explicit VersionInfoContent(QWidget* parent = nullptr, VersionCheckItem::Check check = {},
                              SettingUrlOpener opener = systemUrlOpener());

  [[nodiscard]] VersionCheckItem* versionItem() const { return _version; }
  [[nodiscard]] PolicyItem* policyItem() const { return _policy; }
  [[nodiscard]] MoreItem* moreItem() const { return _more; }

private:
  VersionCheckItem* _version = nullptr;
  PolicyItem* _policy = nullptr;
  MoreItem* _more = nullptr;
};

}  // namespace qorvi::module::main
