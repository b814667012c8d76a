// Opens panes of the operating system's settings.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::system_settings {

class SystemSettings final {
public:
  inline static const QString kNetworkPane = QStringLiteral("/System/Library/PreferencePanes/Network.prefPane");

  // Asks the system to open the network pane; completes once asked. Where the
  // system has no such pane nothing opens. Answers whether it asked.
  static QCoro::Task<bool> openNetworkSetting(QString pane = kNetworkPane);
};

}  // namespace qorvi::system_settings
