// The account's capital flow (资金流水): the broker's page in a sub-window of
// the kind "capitalFlow", one at a time, fixed at 375 × 700.
#pragma once

#include "app/core/window/window_info.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::module::function {

class CapitalFlowWindow final {
public:
  CapitalFlowWindow() = delete;
  inline static const QString kType = QStringLiteral("capitalFlow");
  static constexpr QSize kSize{375, 700};

  // Brings the open window to the front, or makes one.
  static QCoro::Task<void> show();
  [[nodiscard]] static window::WindowOptions windowOptions();
  // General web address + "/capital".
  [[nodiscard]] static QString url();
};

class CapitalFlowWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  using window::WindowInfo::WindowInfo;

  // Every engine, at start-up.
  static void registerWindow();

  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;
};

[[nodiscard]] std::shared_ptr<window::WindowInfo> capitalFlowWindowInfoCreator(const Json& arguments);

}  // namespace qorvi::module::function
