#include "app/module/custom/card/card_info_support.h"

#include "app/module/custom/base/card_type_icon.h"
#include "app/module/custom/template/custom_card_import_util.h"
#include "app/providers/custom_manager/system_template.h"
#include "clock/clock.h"

namespace qorvi::module::custom {

QString defaultCardSymbol() { return providers::custom::SystemTemplate::houseSymbol(); }

QString defaultCardSymbolName() { return providers::custom::SystemTemplate::houseSymbolName(); }

ccview::CCCardConfig newCardConfig(const QString& type, const CardGeometry& geometry, double x, double y, int zIndex,
                                   ccview::CCCardDataPtr data) {
  ccview::CCCardConfig config;
  config.id = type + QLatin1Char('_') + QString::number(clock::defaultClock().msSinceEpoch());
  config.type = type;
  config.x = x;
  config.y = y;
  config.zIndex = zIndex;
  config.width = geometry.width;
  config.height = geometry.height;
  config.minWidth = geometry.minWidth;
  config.maxWidth = geometry.maxWidth;
  config.minHeight = geometry.minHeight;
  config.maxHeight = geometry.maxHeight;
  config.groupId = 0;
  config.data = std::move(data);
  return config;
}

void describeCardType(ccview::CCCardInfo& info, CardTypeRow row) {
  info.type = row.type;
  info.order = row.order;
  info.dataBuilder = row.dataBuilder;
  info.defaultConfigBuilder = [type = row.type, geometry = row.geometry, data = row.defaultData](double x, double y,
                                                                                                 int zIndex) {
    return newCardConfig(type, geometry, x, y, zIndex, data());
  };
  info.iconBuilder = [icon = row.icon](QWidget* parent) -> QWidget* { return new CardTypeIcon(icon, parent); };
  info.titleBuilder = std::move(row.title);
  info.importCard = [reader = row.dataBuilder, keys = row.importKeys](int buildNumber, const Json& card) {
    return CustomCardImportUtil::importCard(reader, buildNumber, card, keys);
  };
}

}  // namespace qorvi::module::custom
