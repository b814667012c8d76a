// The twelve card types' records and descriptions: reading stored data
// tolerantly, writing it back key for key, copying, equality and hash; each
// type's toolbox place, sizes, new-card data and template import keys.
#include "app/core/profile/kline_setting_model.h"
#include "app/module/custom/base/card_type_icon.h"
#include "app/module/custom/card/asset_detail/custom_asset_card_data.h"
#include "app/module/custom/card/asset_detail/custom_asset_detail_card_info.h"
#include "app/module/custom/card/card_info_support.h"
#include "app/module/custom/card/clock/clock_card_data.h"
#include "app/module/custom/card/clock/clock_card_info.h"
#include "app/module/custom/card/finance/finance_card_data.h"
#include "app/module/custom/card/finance/finance_card_info.h"
#include "app/module/custom/card/handicap/handicap_card_data.h"
#include "app/module/custom/card/handicap/handicap_horizontal_card_info.h"
#include "app/module/custom/card/handicap/handicap_vertical_card_info.h"
#include "app/module/custom/card/kline/kline_card_data.h"
#include "app/module/custom/card/kline/kline_card_info.h"
#include "app/module/custom/card/self_select/self_select_card_data.h"
#include "app/module/custom/card/self_select/self_select_card_info.h"
#include "app/module/custom/card/tick_trade/tick_trade_card_data.h"
#include "app/module/custom/card/tick_trade/tick_trade_statistic_card_info.h"
#include "app/module/custom/card/trade_order/history_order_card_info.h"
#include "app/module/custom/card/trade_order/today_order_card_info.h"
#include "app/module/custom/card/trade_order/trade_order_card_data.h"
#include "app/module/custom/card/trade_panel/trade_panel_card_data.h"
#include "app/module/custom/card/trade_panel/trade_panel_card_info.h"
#include "app/module/custom/card/trade_position/trade_position_card_data.h"
#include "app/module/custom/card/trade_position/trade_position_card_info.h"
#include "app/module/custom/template/custom_export_config.h"
#include "app/module/custom/template/custom_import_result.h"
#include "ccview/cc_card_config.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <functional>

namespace qorvi::module::custom {
namespace {

using profile::KLineSettingModel;

Json parsed(const char* text) { return *json::parse(std::string(text)); }

// Settings that differ from the defaults in a field equality compares.
KLineSettingModel otherSettings() {
  return KLineSettingModel().copyWith({.lineType = profile::LineType::mountain});
}

std::string settingsText(const KLineSettingModel& model) { return json::dump(model.toJson()); }

struct ReadCase {
  const char* name;
  std::function<std::unique_ptr<ccview::CCCardData>(const Json&)> read;
  const char* stored;
  // What the record writes back; "@symbol", "@name" and "@settings" stand for
  // the house security, its name and the default settings' text.
  const char* written;
};

Json expand(const char* text) {
  Json j = parsed(text);
  for (auto& [key, value] : j.items()) {
    if (value == "@symbol") value = defaultCardSymbol().toStdString();
    if (value == "@name") value = defaultCardSymbolName().toStdString();
    if (value == "@settings") value = settingsText(KLineSettingModel());
  }
  return j;
}

TEST(CardRecords, StoredDataReadsTolerantlyAndWritesBackInKeyOrder) {
  const auto kline = [](const Json& j) -> std::unique_ptr<ccview::CCCardData> { return KlineCardData::fromJson(j); };
  const auto select = [](const Json& j) -> std::unique_ptr<ccview::CCCardData> {
    return SelfSelectCardData::fromJson(j);
  };
  const auto asset = [](const Json& j) -> std::unique_ptr<ccview::CCCardData> { return CustomAssetCardData::fromJson(j); };
  const auto clockData = [](const Json& j) -> std::unique_ptr<ccview::CCCardData> { return ClockCardData::fromJson(j); };
  const auto book = [](const Json& j) -> std::unique_ptr<ccview::CCCardData> { return HandicapCardData::fromJson(j); };
  const auto order = [](const Json& j) -> std::unique_ptr<ccview::CCCardData> { return TradeOrderCardData::fromJson(j); };
  const auto panel = [](const Json& j) -> std::unique_ptr<ccview::CCCardData> { return TradePanelCardData::fromJson(j); };
  const auto position = [](const Json& j) -> std::unique_ptr<ccview::CCCardData> {
    return TradePositionCardData::fromJson(j);
  };
  const auto tick = [](const Json& j) -> std::unique_ptr<ccview::CCCardData> { return TickTradeCardData::fromJson(j); };
  const auto finance = [](const Json& j) -> std::unique_ptr<ccview::CCCardData> { return FinanceCardData::fromJson(j); };
  const std::vector<ReadCase> cases = {
      {"kline without settings", kline, R"({"symbol":"00700.hk","name":"腾讯"})",
       R"({"symbol":"00700.hk","name":"腾讯","settings":"@settings"})"},
      {"kline with empty settings", kline, R"({"symbol":"00700.hk","name":"腾讯","settings":""})",
       R"({"symbol":"00700.hk","name":"腾讯","settings":"@settings"})"},
      {"kline with settings of another build", kline,
       R"({"symbol":"00700.hk","name":"a","settings":"{\"kLineMainIndices\":[\"ma\",\"vwap\"]}"})",
       R"({"symbol":"00700.hk","name":"a","settings":"@settings"})"},
      {"kline with settings that are no JSON", kline, R"({"symbol":"aapl.us","name":"","settings":"{oops"})",
       R"({"symbol":"aapl.us","name":"","settings":"@settings"})"},
      {"kline on an empty symbol", kline, R"({"symbol":"","name":"old"})",
       R"({"symbol":"@symbol","name":"@name","settings":"@settings"})"},
      {"kline from nothing", kline, R"({})", R"({"symbol":"@symbol","name":"@name","settings":"@settings"})"},
      {"self-select without a tab", select, R"({"isTimeSharingHidden":true,"currentGroupId":"12"})",
       R"({"currentTabIndex":null,"isTimeSharingHidden":true,"currentGroupId":12})"},
      {"self-select with values of the wrong kind", select,
       R"({"currentTabIndex":[1],"isTimeSharingHidden":"maybe","currentGroupId":1e12})",
       R"({"currentTabIndex":null,"isTimeSharingHidden":null,"currentGroupId":null})"},
      {"asset in RMB", asset, R"({"currency":"RMB","isPrivateMode":1})", R"({"currency":"CNY","isPrivateMode":true})"},
      {"asset in EUR", asset, R"({"currency":"EUR"})", R"({"currency":"HKD","isPrivateMode":false})"},
      {"asset in USD", asset, R"({"currency":"USD","isPrivateMode":false})", R"({"currency":"USD","isPrivateMode":false})"},
      {"clock on zone 3", clockData, R"({"timeArea":3})", R"({"timeArea":0})"},
      {"clock on zone x", clockData, R"({"timeArea":"x"})", R"({"timeArea":0})"},
      {"clock on US Central", clockData, R"({"timeArea":"2"})", R"({"timeArea":2})"},
      {"order book at depth 20", book, R"({"assetId":"00700.hk","level":"20"})", R"({"assetId":"00700.hk","level":"5"})"},
      {"order book at depth 7", book, R"({"assetId":"00700.hk","level":7})", R"({"assetId":"00700.hk","level":"5"})"},
      {"order book at depth 40", book, R"({"assetId":"00700.hk","level":"40"})", R"({"assetId":"00700.hk","level":"40"})"},
      {"order book without depth", book, R"({"assetId":"","level":""})", R"({"assetId":"@symbol","level":null})"},
      {"orders with some filters", order, R"({"selectDirect":1,"startDate":"2026-01-02T00:00:00.000","endDate":null})",
       R"({"selectDirect":1,"selectStatus":null,"selectDate":null,"startDate":"2026-01-02T00:00:00.000","endDate":null})"},
      {"trade panel keeps its currency text", panel, R"({"currencyType":"RMB","assetId":"600519.sh"})",
       R"({"assetId":"600519.sh","currencyType":"RMB"})"},
      {"position without a tab", position, R"({})", R"({"selectValue":null})"},
      {"position on a tab", position, R"({"selectValue":2.7})", R"({"selectValue":2})"},
      {"tick on an empty symbol", tick, R"({"assetId":null})", R"({"assetId":"@symbol"})"},
      {"finance on a symbol", finance, R"({"assetId":"aapl.us","extra":1})", R"({"assetId":"aapl.us"})"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto record = c.read(parsed(c.stored));
    ASSERT_TRUE(record);
    const Json written = record->toJson();
    EXPECT_EQ(json::dump(written), json::dump(expand(c.written)));
    // What was written reads back as an equal record with the same hash.
    const auto again = c.read(written);
    EXPECT_TRUE(again->equals(*record));
    EXPECT_EQ(again->hash(), record->hash());
    const auto copied = record->copy();
    EXPECT_TRUE(copied->equals(*record));
    EXPECT_EQ(json::dump(copied->toJson()), json::dump(written));
  }
}

TEST(CardRecords, EqualityFollowsTheComparedFieldsAndTheClass) {
  const auto settings = std::make_shared<const KLineSettingModel>(otherSettings());
  const KlineCardData a(QStringLiteral("00700.hk"), QStringLiteral("腾讯"), settings);
  const KlineCardData renamed(QStringLiteral("00700.hk"), QStringLiteral("Tencent"),
                              std::make_shared<const KLineSettingModel>(otherSettings()));
  EXPECT_TRUE(a.equals(renamed));
  EXPECT_EQ(a.hash(), renamed.hash());
  EXPECT_FALSE(a.equals(KlineCardData(QStringLiteral("00700.hk"), QStringLiteral("腾讯"))));
  EXPECT_FALSE(a.equals(KlineCardData(QStringLiteral("03690.hk"), QStringLiteral("腾讯"), settings)));

  // A copy shares the settings record instead of copying it.
  const auto copied = a.copy();
  EXPECT_EQ(dynamic_cast<const KlineCardData&>(*copied).settings.get(), settings.get());
  ccview::CCCardConfig card;
  card.data = std::make_unique<KlineCardData>(a);
  const ccview::CCCardConfig cardCopy = card;
  EXPECT_EQ(cardCopy.dataAs<KlineCardData>()->settings.get(), settings.get());

  // The two single-security types never compare equal, even on one symbol.
  EXPECT_FALSE(TickTradeCardData(QStringLiteral("00700.hk")).equals(FinanceCardData(QStringLiteral("00700.hk"))));
  EXPECT_TRUE(TickTradeCardData(QStringLiteral("00700.hk")).equals(TickTradeCardData(QStringLiteral("00700.hk"))));

  HandicapCardData book(QStringLiteral("00700.hk"), std::nullopt);
  HandicapCardData deep(QStringLiteral("00700.hk"), QStringLiteral("10"));
  EXPECT_FALSE(book.equals(deep));
  deep.level.reset();
  EXPECT_TRUE(book.equals(deep));
  EXPECT_EQ(book.hash(), deep.hash());

  SelfSelectCardData none;
  SelfSelectCardData zero(0, false, 0);
  EXPECT_FALSE(none.equals(zero));
  EXPECT_NE(none.hash(), zero.hash());

  EXPECT_EQ(TradePanelCardData(QString(), QStringLiteral("RMB")).currency(), core::CurrencyType::CNY);
  EXPECT_EQ(TradePanelCardData(QString(), QStringLiteral("usd")).currency(), core::CurrencyType::HKD);
}

struct TypeRow {
  const ccview::CCCardInfo* info;
  const char* type;
  int order;
  ccview::CCCardConfig geometry;  // width, height, min/max only
  const char* newData;
  QStringList importKeys;
  const char* icon;
};

ccview::CCCardConfig sized(double w, double h, double minW, std::optional<double> maxW, double minH,
                           std::optional<double> maxH) {
  ccview::CCCardConfig c;
  c.width = w;
  c.height = h;
  c.minWidth = minW;
  c.maxWidth = maxW;
  c.minHeight = minH;
  c.maxHeight = maxH;
  return c;
}

std::vector<TypeRow> typeRows() {
  const auto none = std::nullopt;
  const QStringList orderKeys{"selectDirect", "selectStatus", "selectDate", "startDate", "endDate"};
  const char* orderData = R"({"selectDirect":null,"selectStatus":null,"selectDate":null,"startDate":null,"endDate":null})";
  return {
      {&klineCardInfo(), "kline", 0, sized(345, 378, 345, none, 378, none),
       R"({"symbol":"@symbol","name":"@name","settings":"@settings"})", {"settings", "name", "symbol"}, "toolbox_zst"},
      {&selfSelectCardInfo(), "self_select_card", 1, sized(320, 640, 320, 372, 160, none),
       R"({"currentTabIndex":null,"isTimeSharingHidden":null,"currentGroupId":null})",
       {"currentTabIndex", "isTimeSharingHidden", "currentGroupId"}, "toolbox_gglb"},
      {&tradePanelCardInfo(), "trade_panel_card", 2, sized(356, 632, 356, 400, 632, none),
       R"({"assetId":"@symbol","currencyType":"HKD"})", {"currencyType", "assetId"}, "toolbox_trade"},
      {&tradePositionCardInfo(), "trade_position_card", 3, sized(852, 240, 372, none, 160, none),
       R"({"selectValue":null})", {"selectValue"}, "toolbox_cc"},
      {&customAssetDetailCardInfo(), "custom_asset_detail", 4, sized(372, 368, 300, 372, 160, none),
       R"({"currency":"HKD","isPrivateMode":false})", {"currency", "isPrivateMode"}, "toolbox_zcmx"},
      {&todayOrderCardInfo(), "trade_order_today_card", 5, sized(852, 240, 372, none, 160, none), orderData, orderKeys,
       "toolbox_jrdd"},
      {&historyOrderCardInfo(), "trade_order_history_card", 6, sized(852, 240, 372, none, 160, none), orderData,
       orderKeys, "toolbox_lsdd"},
      {&handicapHorizontalCardInfo(), "self_handicap_card_horizontal", 7, sized(372, 394, 372, 372, 180, 394),
       R"({"assetId":"@symbol","level":null})", {"assetId", "level"}, "toolbox_pkhb"},
      {&handicapVerticalCardInfo(), "self_handicap_card_vertical", 8, sized(270, 388, 270, 372, 180, 618),
       R"({"assetId":"@symbol","level":null})", {"assetId", "level"}, "toolbox_pksb"},
      {&tickTradeStatisticCardInfo(), "tick_trade_statistic", 10, sized(372, 280, 372, 372, 160, none),
       R"({"assetId":"@symbol"})", {"assetId"}, "toolbox_zbmx"},
      {&financeDataCardInfo(), "finance_data_card", 11, sized(372, 506, 372, 372, 160, none), R"({"assetId":"@symbol"})",
       {"assetId"}, "toolbox_cwsj"},
  };
}

TEST(CardTypes, EachTypeHasItsPlaceSizesAndNewCardData) {
  for (const TypeRow& row : typeRows()) {
    SCOPED_TRACE(row.type);
    const ccview::CCCardInfo& info = *row.info;
    EXPECT_EQ(info.type, QString::fromLatin1(row.type));
    EXPECT_EQ(info.order, row.order);
    const ccview::CCCardConfig card = info.defaultConfigBuilder(12, 34, 5);
    EXPECT_TRUE(card.id.startsWith(QString::fromLatin1(row.type) + QLatin1Char('_')));
    bool digits = false;
    card.id.mid(int(std::strlen(row.type)) + 1).toLongLong(&digits);
    EXPECT_TRUE(digits) << card.id.toStdString();
    EXPECT_EQ(card.type, info.type);
    EXPECT_EQ(card.x, 12);
    EXPECT_EQ(card.y, 34);
    EXPECT_EQ(card.zIndex, 5);
    EXPECT_EQ(card.groupId, 0);
    EXPECT_EQ(card.width, row.geometry.width);
    EXPECT_EQ(card.height, row.geometry.height);
    EXPECT_EQ(card.minWidth, row.geometry.minWidth);
    EXPECT_EQ(card.maxWidth, row.geometry.maxWidth);
    EXPECT_EQ(card.minHeight, row.geometry.minHeight);
    EXPECT_EQ(card.maxHeight, row.geometry.maxHeight);
    ASSERT_TRUE(card.data);
    EXPECT_EQ(json::dump(card.data->toJson()), json::dump(expand(row.newData)));
    // The data builder reads what a new card writes as an equal record.
    EXPECT_TRUE(info.dataBuilder(card.data->toJson())->equals(*card.data));
    EXPECT_TRUE(info.titleBuilder && info.iconBuilder && info.importCard);
    std::unique_ptr<QWidget> icon(info.iconBuilder(nullptr));
    const QString picture = QStringLiteral("assets/images/") + QString::fromLatin1(row.icon) + QStringLiteral(".svg");
    EXPECT_EQ(dynamic_cast<CardTypeIcon&>(*icon).assetPath(), picture);
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/") + picture));
  }
}

Json templateCard(const QString& type, Json data) {
  return Json{{"id", (type + QStringLiteral("_1")).toStdString()}, {"type", type.toStdString()}, {"x", 0}, {"y", 0},
              {"width", 400}, {"height", 400}, {"zIndex", 1}, {"data", std::move(data)}};
}

TEST(CardTypes, TemplateCardsImportTheirDataKeysAndMarkEveryOther) {
  for (const TypeRow& row : typeRows()) {
    SCOPED_TRACE(row.type);
    const ccview::CCCardInfo& info = *row.info;
    const Json fresh = info.defaultConfigBuilder(0, 0, 0).data->toJson();
    QStringList written;
    for (const auto& [key, value] : fresh.items()) written.append(QString::fromStdString(key));
    std::sort(written.begin(), written.end());
    QStringList keys = row.importKeys;
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(written, keys);

    const auto clean = info.importCard(ccCurrentVersion(), templateCard(info.type, fresh));
    const auto* enabled = dynamic_cast<const CardDataEnableResult*>(clean.get());
    ASSERT_TRUE(enabled && enabled->card);
    EXPECT_TRUE(enabled->compareRecords.empty());
    EXPECT_TRUE(enabled->card->data->equals(*info.dataBuilder(fresh)));

    Json extra = fresh;
    extra["foo"] = 1;
    const auto marked = info.importCard(ccCurrentVersion(), templateCard(info.type, extra));
    ASSERT_EQ(marked->compareRecords.size(), 1u);
    EXPECT_EQ(marked->compareRecords.front().key, QStringLiteral("foo"));

    // No data key is required: an empty data object imports with defaults.
    const auto bare = info.importCard(ccCurrentVersion(), templateCard(info.type, Json::object()));
    ASSERT_TRUE(dynamic_cast<const CardDataEnableResult*>(bare.get()));
    EXPECT_TRUE(bare->compareRecords.empty());
  }
}

TEST(CardTypes, KlineSettingsOfAnotherBuildImportAsDefaultsWithAMark) {
  const Json data{{"symbol", "00700.hk"}, {"name", "腾讯"}, {"settings", R"({"crossLine":["pinch"]})"}};
  const auto result = klineCardInfo().importCard(ccCurrentVersion(), templateCard(kKlineCardType, data));
  const auto* enabled = dynamic_cast<const CardDataEnableResult*>(result.get());
  ASSERT_TRUE(enabled && enabled->card);
  ASSERT_EQ(enabled->compareRecords.size(), 1u);
  EXPECT_EQ(enabled->compareRecords.front().key, QStringLiteral("settings"));
  const auto* kline = enabled->card->dataAs<KlineCardData>();
  ASSERT_TRUE(kline);
  EXPECT_EQ(kline->symbol, QStringLiteral("00700.hk"));
  EXPECT_EQ(*kline->settings, KLineSettingModel());

  const Json readable{{"symbol", "00700.hk"}, {"settings", settingsText(otherSettings())}};
  const auto kept = klineCardInfo().importCard(ccCurrentVersion(), templateCard(kKlineCardType, readable));
  EXPECT_TRUE(kept->compareRecords.empty());
  EXPECT_EQ(*dynamic_cast<const CardDataEnableResult&>(*kept).card->dataAs<KlineCardData>()->settings, otherSettings());
}

}  // namespace
}  // namespace qorvi::module::custom
