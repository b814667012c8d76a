// Opening a broker notice in its own small window (kind "system_notice"):
// 400 wide, as tall as the text needs (at least 204), fixed and centred. At
// most one is open: a second notice goes to the open window, which takes its
// title and text, and becomes the one a revocation closes.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::module {

class SystemNoticeWindow final {
public:
  inline static const QString kType = QStringLiteral("system_notice");

  SystemNoticeWindow() = delete;

  // Main window. `noticeId` becomes the id a revocation closes the window for.
  static QCoro::Task<void> show(QString content, QString noticeId, QString title);
  [[nodiscard]] static window::WindowOptions windowOptions(const QString& content);
};

}  // namespace qorvi::module
