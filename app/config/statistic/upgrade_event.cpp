#include "app/config/statistic/upgrade_event.h"

#include "app/config/route_paths.h"
#include "app/config/statistic/event_description.h"

#include <iterator>

namespace qorvi::config::statistic {

using namespace Qt::StringLiterals;

namespace {

const std::vector<EventRow>& upgradeEventTable() {
  static const std::vector<EventRow> rows = {
      {"downloadUpgrade", EventKind::parametrised, u"main/upgrade"_qs, u"点击下载更新"_qs, u"clickStartDownloadUpgrade"_qs},
      {"installUpgrade", EventKind::fixed, u"main/upgrade"_qs, u"点击安装更新"_qs, u"clickStartInstallUpgrade"_qs},
      {"cancelDownloadUpgrade", EventKind::parametrised, u"main/upgrade"_qs, u"点击取消下载更新"_qs, u"clickStartCancelDownloadUpgrade"_qs},
      {"exitApp", EventKind::fixed, u"main/upgrade"_qs, u"点击退出应用"_qs, u"clickExitApp"_qs},
      {"skipUpgrade", EventKind::parametrised, u"main/upgrade"_qs, u"点击跳过当前版本"_qs, u"clickSkipUpgrade"_qs},
      {"upgradeNextTime", EventKind::parametrised, u"main/upgrade"_qs, u"点击下次再说"_qs, u"clickUpgradeNextTime"_qs},
  };
  return rows;
}

const EventRow& upgradeEventRow(const char* member) { return findRow(upgradeEventTable(), member); }

}  // namespace

std::span<const EventRow> UpgradeEvent::rows() { return upgradeEventTable(); }

ClickEventMessage UpgradeEvent::downloadUpgrade(const QString& url) {
  return upgradeEventRow("downloadUpgrade").event(u"url:"_qs + url);
}

const ClickEventMessage& UpgradeEvent::installUpgrade() {
  static const ClickEventMessage event = upgradeEventRow("installUpgrade").event();
  return event;
}

ClickEventMessage UpgradeEvent::cancelDownloadUpgrade(const QString& url) {
  return upgradeEventRow("cancelDownloadUpgrade").event(u"url:"_qs + url);
}

const ClickEventMessage& UpgradeEvent::exitApp() {
  static const ClickEventMessage event = upgradeEventRow("exitApp").event();
  return event;
}

ClickEventMessage UpgradeEvent::skipUpgrade(const QString& version) {
  return upgradeEventRow("skipUpgrade").event(u"skip version:"_qs + version);
}

ClickEventMessage UpgradeEvent::upgradeNextTime(const QString& version) {
  return upgradeEventRow("upgradeNextTime").event(u"new version:"_qs + version);
}

}  // namespace qorvi::config::statistic
