// The card window's description (kind "custom_combine"): one workspace tab,
// the lock icon in its title row when the tab was locked at opening (a
// refused edit opens the tip "当前布局已锁定，请关闭独立窗口后在应用内进行解锁"
// 100 px to its left), the state objects its cards use and its canvas.
#pragma once

#include "app/core/window/w_method_group.h"
#include "app/core/window/window_info.h"
#include "app/module/custom/pages/locked_tips.h"

namespace qorvi::module::custom {

class CCWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  inline static const QString kNativeTitle = QStringLiteral("自定义布局");

  // Tolerant: 0, "" and false for what is missing.
  [[nodiscard]] static std::shared_ptr<CCWindowInfo> fromArguments(const Json& arguments);
  CCWindowInfo(qint64 tabId, QString windowTitle, bool isLocked);

  [[nodiscard]] qint64 tabId() const { return _tabId; }
  [[nodiscard]] const QString& windowTitle() const { return _windowTitle; }
  [[nodiscard]] bool isLocked() const { return _isLocked; }
  [[nodiscard]] LockedTipsController& tipsController() { return _tips; }

  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] QString nativeTitle(const QWidget* context) const override;
  [[nodiscard]] Json identify() const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QCoro::Task<void> initBeforeRunApp() override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;
  [[nodiscard]] QWidget* titleRowWidget(QWidget* parent) override;

private:
  qint64 _tabId;
  QString _windowTitle;
  bool _isLocked;
  LockedTipsController _tips;
  window::MethodGroupTable _groups;
};

// The window kind's creator (the start arguments give the description).
[[nodiscard]] std::shared_ptr<window::WindowInfo> ccWindowCreator(const Json& arguments);
// Registers "custom_combine" with this engine's window manager.
void registerCCWindow();

}  // namespace qorvi::module::custom
