// Where an offer is shown: the upgrade window (kind "upgrade", 480 wide,
// 310 high with an upgrade and 182 without, fixed, centred, no full screen;
// an open one is only raised and keeps its offer) and the forced dialog over
// the main window (480 x 205, 12-px corners, a 36-px title band, not closed
// by a click outside).
#pragma once

#include "app/core/window/window_info.h"
#include "app/module/main/upgrade/app_upgrade_model.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QWidget>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::upgrade {

class UpgradePage;

class UpgradeWindow final {
public:
  inline static const QString kType = QStringLiteral("upgrade");
  inline static const char* const kModelKey = "upgradeModel";
  static constexpr int kWidth = 480;
  static constexpr int kUpgradeHeight = 310;
  static constexpr int kLatestHeight = 182;

  UpgradeWindow() = delete;
  static QCoro::Task<void> show(AppUpgradeModel offer);
  [[nodiscard]] static window::WindowOptions windowOptions(const AppUpgradeModel& offer);
};

class UpgradeWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  explicit UpgradeWindowInfo(AppUpgradeModel offer);
  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;
  [[nodiscard]] const AppUpgradeModel& offer() const { return _offer; }

private:
  AppUpgradeModel _offer;
  window::MethodGroupTable _groups;
};

// "upgradeModel" read tolerantly: anything unusable is an empty offer.
[[nodiscard]] std::shared_ptr<window::WindowInfo> upgradeWindowInfoCreator(const Json& arguments);

class UpgradeDialog final : public QWidget {
  Q_OBJECT

public:
  static constexpr QSize kSize{480, 205};
  static constexpr int kRadius = 12;
  static constexpr int kHeaderHeight = 36;
  static constexpr int kHeaderPx = 14;

  explicit UpgradeDialog(AppUpgradeModel offer, QWidget* parent = nullptr);
  [[nodiscard]] UpgradePage* page() const { return _page; }

  // Shows the dialog over the context's root navigator; completes when it closes.
  static QCoro::Task<void> show(QWidget* context, AppUpgradeModel offer);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  UpgradePage* _page = nullptr;
};

// Every engine: the window kind. The main window also: the check's screens
// and the "main" method "exit_app" (answered, then the application exits 0).
void registerUpgrade();
void registerUpgradeInMainWindow();

}  // namespace qorvi::upgrade
