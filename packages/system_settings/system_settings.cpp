#include "system_settings/system_settings.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace qorvi::system_settings {

QCoro::Task<bool> SystemSettings::openNetworkSetting(QString pane) {
  if (!QFileInfo::exists(pane)) co_return false;
  co_return QDesktopServices::openUrl(QUrl::fromLocalFile(pane));
}

}  // namespace qorvi::system_settings
