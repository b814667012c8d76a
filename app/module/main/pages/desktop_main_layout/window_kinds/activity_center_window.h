// The activity centre in an embedded-browser window (375 x 700, tag
// "activity_center").
#pragma once

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

class QWidget;

namespace qorvi::controller {
struct WebWindowRequest;
}

namespace qorvi::module::main {

class ActivityCenterWindow final {
public:
  inline static const QString kTag = QStringLiteral("activity_center");
  static constexpr QSize kSize{375, 700};

  ActivityCenterWindow() = delete;

  // Opens the page; a window that cannot be opened is logged, never thrown.
  static QCoro::Task<void> show(QWidget* context);
  [[nodiscard]] static controller::WebWindowRequest request(const QWidget* context);
};

}  // namespace qorvi::module::main
