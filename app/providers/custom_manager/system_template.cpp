#include "app/providers/custom_manager/system_template.h"

#include "app/config/deployment_settings.h"
#include "app_core/log/qorv_log.h"
#include "ccview/cc_card_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace qorvi::providers::custom {

namespace {

using ccview::CCCardConfig;

const char* const kTypeNames[] = {"empty",     "tpl_2r_2c", "tpl_2r_4c", "tpl_3r_3c",
                                  "tpl_1r_2c", "tpl_1r_3c", "tpl_1r_4c", "tpl_classic_trade"};

struct Security {
  QString name;
  QString symbol;
};

// The K-line grids' securities, in card order.
std::vector<Security> gridSecurities() {
  return {{QStringLiteral("腾讯"), QStringLiteral("00700.hk")},
          {QStringLiteral("美团"), QStringLiteral("03690.hk")},
          {SystemTemplate::houseSymbolName(), SystemTemplate::houseSymbol()},
          {QStringLiteral("中芯国际"), QStringLiteral("00981.hk")},
          {QStringLiteral("平安"), QStringLiteral("02318.hk")},
          {QStringLiteral("小米"), QStringLiteral("01810.hk")},
          {QStringLiteral("哔哩哔哩"), QStringLiteral("09626.hk")},
          {QStringLiteral("比亚迪"), QStringLiteral("01211.hk")},
          {QStringLiteral("快手"), QStringLiteral("01024.hk")}};
}

// The card type's own record of `data`; a type not registered (yet) keeps
// the object as it is until its card lands.
ccview::CCCardDataPtr dataOf(const QString& type, const Json& data) {
  if (const auto builder = ccview::CCCardManager::shared().dataBuilder(type)) {
    try {
      if (auto built = builder(data)) return ccview::CCCardDataPtr(std::move(built));
    } catch (const std::exception& e) {
      app_core::QORVLog::warning(QStringLiteral("SystemTemplate: the data of a %1 card did not read: %2")
                                     .arg(type, QString::fromUtf8(e.what())));
    }
  }
  return ccview::CCCardDataPtr(std::make_unique<ccview::CCRawCardData>(data));
}

struct CardSpec {
  QString type;
  QString id;
  double x, y, width, height, minWidth, minHeight;
  std::optional<double> maxWidth;
  std::optional<double> maxHeight;
  int zIndex;
  int groupId;
  Json data;
};

CCCardConfig cardOf(const CardSpec& s) {
  CCCardConfig card;
  card.id = s.id;
  card.type = s.type;
  card.x = s.x;
  card.y = s.y;
  card.width = s.width;
  card.height = s.height;
  card.minWidth = s.minWidth;
  card.minHeight = s.minHeight;
  card.maxWidth = s.maxWidth;
  card.maxHeight = s.maxHeight;
  card.zIndex = s.zIndex;
  card.groupId = s.groupId;
  card.data = dataOf(s.type, s.data);
  return card;
}

CustomTabInfo tabOf(SystemTemplateType type, const QString& name, const QString& nameHk, const char* suffix) {
  CustomTabInfo tab(idOf(type), name, nameHk,
                    QStringLiteral("assets/icons/[theme]/tp_") + QString::fromLatin1(suffix) + QStringLiteral(".png"));
  return tab;
}

// A grid of K-line cards: `columns` per row, the first card in front.
CustomPageInfo grid(SystemTemplateType type, const QString& name, const QString& nameHk, const char* suffix, int rows,
                    int columns, double width, double height, double minWidth, double minHeight) {
  const auto securities = gridSecurities();
  const int count = rows * columns;
  std::vector<CCCardConfig> cards;
  cards.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Security& security = securities[static_cast<std::size_t>(i) % securities.size()];
    cards.push_back(cardOf({QStringLiteral("kline"), QStringLiteral("kline_") + QString::number(i + 1),
                            (i % columns) * width, (i / columns) * height, width, height, minWidth, minHeight,
                            std::nullopt, std::nullopt, count - 1 - i, 0,
                            Json{{"symbol", security.symbol.toStdString()}, {"name", security.name.toStdString()}}}));
  }
  return CustomPageInfo(tabOf(type, name, nameHk, suffix), std::move(cards));
}

double clampTo(double value, double minimum, const std::optional<double>& maximum) {
  if (maximum && *maximum > 0) value = std::min(value, *maximum);
  return std::max(value, minimum);
}

}  // namespace

QString nameOf(SystemTemplateType type) { return QString::fromLatin1(kTypeNames[static_cast<int>(type)]); }

QString toString(SystemTemplateType type) { return QStringLiteral("SystemTemplateType.") + nameOf(type); }

std::optional<SystemTemplateType> systemTemplateTypeOf(qint64 id) {
  if (id < 1 || id > static_cast<qint64>(kSystemTemplateTypes.size())) return std::nullopt;
  return kSystemTemplateTypes[static_cast<std::size_t>(id - 1)];
}

QString SystemTemplate::houseSymbol() {
  const auto& settings = config::DeploymentSettings::shared();
  QString symbol = settings.value(config::DeploymentSettings::Value::defaultCardSymbol);
  if (symbol.isEmpty()) symbol = settings.value(config::DeploymentSettings::Value::defaultCurrentSymbol);
  return symbol.toLower();
}

QString SystemTemplate::houseSymbolName() {
  return config::DeploymentSettings::shared().value(config::DeploymentSettings::Value::defaultCardSymbolName);
}

CustomPageInfo SystemTemplate::getDefaultEmptyTemplate() {
  CustomTabInfo tab = tabOf(SystemTemplateType::empty, QStringLiteral("空白页"), QStringLiteral("空白頁"), "empty");
  tab.desc = CustomTabInfo::kCustomDesc;
  tab.descHk = CustomTabInfo::kCustomDescHk;
  return CustomPageInfo(std::move(tab), {});
}

CustomPageInfo SystemTemplate::getDefaultTemplate22() {
  return grid(SystemTemplateType::tpl_2r_2c, QStringLiteral("走势图2x2"), QStringLiteral("走勢圖2x2"), "2x2", 2, 2, 690,
              378, 345, 378);
}

CustomPageInfo SystemTemplate::getDefaultTemplate24() {
  return grid(SystemTemplateType::tpl_2r_4c, QStringLiteral("走势图2x4"), QStringLiteral("走勢圖2x4"), "2x4", 2, 4, 345,
              378, 292, 327);
}

CustomPageInfo SystemTemplate::getDefaultTemplate33() {
  return grid(SystemTemplateType::tpl_3r_3c, QStringLiteral("走势图3x3"), QStringLiteral("走勢圖3x3"), "3x3", 3, 3, 460,
              252, 345, 378);
}

CustomPageInfo SystemTemplate::getDefaultTemplate12() {
  return grid(SystemTemplateType::tpl_1r_2c, QStringLiteral("走势图1x2"), QStringLiteral("走勢圖1x2"), "1x2", 1, 2, 690,
              756, 345, 378);
}

CustomPageInfo SystemTemplate::getDefaultTemplate13() {
  return grid(SystemTemplateType::tpl_1r_3c, QStringLiteral("走势图1x3"), QStringLiteral("走勢圖1x3"), "1x3", 1, 3, 460,
              756, 345, 378);
}

CustomPageInfo SystemTemplate::getDefaultTemplate14() {
  return grid(SystemTemplateType::tpl_1r_4c, QStringLiteral("走势图1x4"), QStringLiteral("走勢圖1x4"), "1x4", 1, 4, 345,
              756, 345, 378);
}

CustomPageInfo SystemTemplate::getClassicTradeTemplate() {
  const std::string symbol = houseSymbol().toStdString();
  const std::string name = houseSymbolName().toStdString();
  const QString selfSelect = QStringLiteral("self_select_card");
  const QString tradePanel = QStringLiteral("trade_panel_card");
  const QString handicap = QStringLiteral("self_handicap_card_vertical");
  const QString kline = QStringLiteral("kline");
  const QString position = QStringLiteral("trade_position_card");
  std::vector<CCCardConfig> cards{
      cardOf({selfSelect, selfSelect, 0, 0, 320, 756, 320, 160, 372.0, std::nullopt, 0, 1, Json::object()}),
      cardOf({tradePanel, tradePanel, 320, 0, 356, 630, 356, 630, 400.0, std::nullopt, 1, 1,
              Json{{"assetId", symbol}, {"currencyType", "HKD"}}}),
      // Stored as designed: 268 wide under a 270 minimum, 630 high over a 618 maximum.
      cardOf({handicap, handicap, 676, 0, 268, 630, 270, 200, 372.0, 618.0, 2, 1, Json{{"assetId", symbol}}}),
      cardOf({kline, kline, 944, 0, 436, 630, 345, 378, std::nullopt, std::nullopt, 3, 1,
              Json{{"symbol", symbol}, {"name", name}}}),
      cardOf({position, position, 320, 630, 1060, 126, 300, 160, std::nullopt, std::nullopt, 4, 1, Json::object()}),
  };
  return CustomPageInfo(tabOf(SystemTemplateType::tpl_classic_trade, QStringLiteral("经典交易"),
                              QStringLiteral("經典交易"), "classic_trade"),
                        std::move(cards));
}

CustomPageInfo SystemTemplate::build(SystemTemplateType type) {
  switch (type) {
    case SystemTemplateType::empty: return getDefaultEmptyTemplate();
    case SystemTemplateType::tpl_2r_2c: return getDefaultTemplate22();
    case SystemTemplateType::tpl_2r_4c: return getDefaultTemplate24();
    case SystemTemplateType::tpl_3r_3c: return getDefaultTemplate33();
    case SystemTemplateType::tpl_1r_2c: return getDefaultTemplate12();
    case SystemTemplateType::tpl_1r_3c: return getDefaultTemplate13();
    case SystemTemplateType::tpl_1r_4c: return getDefaultTemplate14();
    case SystemTemplateType::tpl_classic_trade: return getClassicTradeTemplate();
  }
  return getDefaultEmptyTemplate();
}

std::vector<CCCardConfig> SystemTemplateUtil::resizeTemplate(qint64 templateId, const std::vector<CCCardConfig>& cards,
                                                             double width, double height) {
  if (width <= 0 || height <= 0) return cards;
  std::vector<CCCardConfig> out;
  out.reserve(cards.size());
  const double dw = width - SystemTemplate::kDesignWidth;
  const double dh = height - SystemTemplate::kDesignHeight;
  for (const CCCardConfig& card : cards) {
    ccview::CCResize change;
    if (templateId == idOf(SystemTemplateType::tpl_classic_trade)) {
      if (card.type == QLatin1String("self_select_card")) {
        change.height = height;
      } else if (card.type == QLatin1String("kline")) {
        change.width = card.width + dw;
      } else if (card.type == QLatin1String("trade_position_card")) {
        change.width = card.width + dw;
        change.height = card.height + dh;
      }
    } else {
      change.x = card.x * width / SystemTemplate::kDesignWidth;
      change.y = card.y * height / SystemTemplate::kDesignHeight;
      change.width = card.width * width / SystemTemplate::kDesignWidth;
      change.height = card.height * height / SystemTemplate::kDesignHeight;
    }
    if (!change.x && !change.y && !change.width && !change.height) {
      out.push_back(card);
      continue;
    }
    // A narrow or low window must not shrink a card below what it can show.
    if (change.width) change.width = clampTo(*change.width, card.minWidth, card.maxWidth);
    if (change.height) change.height = clampTo(*change.height, card.minHeight, card.maxHeight);
    if (templateId != idOf(SystemTemplateType::tpl_classic_trade) && card.width > 0 && card.height > 0) {
      // The grids' cells are of one size: a cell the clamp made larger than
      // its share pushes the cells after it along, so no card covers its
      // neighbour (the 3x3 cells are designed lower than their minimum); the
      // canvas then scrolls to the last row or column.
      change.x = std::round(card.x / card.width) * *change.width;
      change.y = std::round(card.y / card.height) * *change.height;
    }
    out.push_back(card.resize(change));
  }
  return out;
}

}  // namespace qorvi::providers::custom
