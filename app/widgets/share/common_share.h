// Sharing a page's address through the channels this machine offers: the
// share dialog as a modal route, then the platform's share with the house
// thumbnail. A missing target application is reported with "应用未安装！";
// other refusals are logged only.
#pragma once

#include "share/share.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace qorvi::ui {

class CommonShare final {
public:
  CommonShare() = delete;

  // Opens the share dialog over the application's routes; the task ends when
  // the dialog has closed and the share (if any) has been answered.
  static QCoro::Task<void> shareUrl(QWidget* context, QString url, QString description, QString title);
  // The toast for a refusal: only a missing application is shown.
  static void shareErrorHandler(const host::ChannelError& error);
  // What the dialog does once a channel was picked: close, then share.
  static QCoro::Task<void> shareTo(QString channelId, QString url, QString description, QString title);
};

}  // namespace qorvi::ui
