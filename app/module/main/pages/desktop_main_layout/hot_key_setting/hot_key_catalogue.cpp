#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_catalogue.h"

#include "app/providers/l10n/l10n.h"

#include <map>

namespace qorvi::module::main {

namespace {

using T = core::HotKeyType;
using l10n::Msg;

HotKeyCatalogue::Text catalogueText(Msg msg) {
  return [msg](const QWidget*) -> QString { return l10n::L10n::text(msg); };
}

HotKeyCatalogue::DescriptionEntry descriptionEntry(QString id, Msg msg) { return {std::move(id), catalogueText(msg)}; }

std::size_t categorySlot(HotKeyCategory category) { return static_cast<std::size_t>(category); }

const std::array<std::vector<T>, 3>& categoryLists() {
  static const std::array<std::vector<T>, 3> table = {
      std::vector<T>{
          T::showOrHide,
          T::toNextTab,
          T::toPreTab,
          T::toWatchlistTab,
          T::toMarketTab,
          T::toFinancingTab,
          T::toTradeTab,
          T::toInfoTab,
          T::toAssetTab,
          T::toFunctionTab,
          T::toPanelTab,
          T::changeSkin},
      std::vector<T>{
          T::tradeBuy,
          T::tradeSell,
          T::tradeCancel,
          T::tradeChange,
          T::tradeFastPage,
          T::tradeFillFirstBuyPrice,
          T::tradeFillFirstSellPrice,
          T::tradeFillMarketPrice,
          T::tradeFillFull,
          T::tradeFillHalf,
          T::tradeFillThird,
          T::tradeFillFourth,
          T::tradeFillMaxBuy,
          T::tradeFillHalfMaxBuy,
          T::tradeFillThirdMaxBuy,
          T::tradeFillFourthMaxBuy,
          T::tradeFillMaxSell,
          T::tradeFillHalfMaxSell,
          T::tradeFillThirdMaxSell,
          T::tradeFillFourthMaxSell,
          T::tradePriceInputAdd,
          T::tradePriceInputSubtract,
          T::tradeVolumeInputAdd,
          T::tradeVolumeInputSubtract},
      std::vector<T>{
          T::marketChangeKline,
          T::marketChangePeriod,
          T::addWatchlist,
          T::removeWatchlist,
          T::fullScreenStock,
          T::restorationSwitch,
          T::refreshMarket,
          T::assetDetail}};
  return table;
}

// Id -> the catalogue key of its name (the key is the id itself).
const std::map<QString, Msg>& nameKeys() {
  static const std::map<QString, Msg> table = {
      {QStringLiteral("showOrHide"), Msg::showOrHide},
      {QStringLiteral("toNextTab"), Msg::toNextTab},
      {QStringLiteral("toPreTab"), Msg::toPreTab},
      {QStringLiteral("toWatchlistTab"), Msg::toWatchlistTab},
      {QStringLiteral("toMarketTab"), Msg::toMarketTab},
      {QStringLiteral("toFinancingTab"), Msg::toFinancingTab},
      {QStringLiteral("toTradeTab"), Msg::toTradeTab},
      {QStringLiteral("toInfoTab"), Msg::toInfoTab},
      {QStringLiteral("toAssetTab"), Msg::toAssetTab},
      {QStringLiteral("toFunctionTab"), Msg::toFunctionTab},
      {QStringLiteral("toPanelTab"), Msg::toPanelTab},
      {QStringLiteral("changeSkin"), Msg::changeSkin},
      {QStringLiteral("tradeBuy"), Msg::tradeBuy},
      {QStringLiteral("tradeSell"), Msg::tradeSell},
      {QStringLiteral("tradeCancel"), Msg::tradeCancel},
      {QStringLiteral("tradeChange"), Msg::tradeChange},
      {QStringLiteral("tradeFastPage"), Msg::tradeFastPage},
      {QStringLiteral("tradeFillFirstBuyPrice"), Msg::tradeFillFirstBuyPrice},
      {QStringLiteral("tradeFillFirstSellPrice"), Msg::tradeFillFirstSellPrice},
      {QStringLiteral("tradeFillMarketPrice"), Msg::tradeFillMarketPrice},
      {QStringLiteral("tradeFillFull"), Msg::tradeFillFull},
      {QStringLiteral("tradeFillHalf"), Msg::tradeFillHalf},
      {QStringLiteral("tradeFillThird"), Msg::tradeFillThird},
      {QStringLiteral("tradeFillFourth"), Msg::tradeFillFourth},
      {QStringLiteral("tradeFillMaxBuy"), Msg::tradeFillMaxBuy},
      {QStringLiteral("tradeFillHalfMaxBuy"), Msg::tradeFillHalfMaxBuy},
      {QStringLiteral("tradeFillThirdMaxBuy"), Msg::tradeFillThirdMaxBuy},
      {QStringLiteral("tradeFillFourthMaxBuy"), Msg::tradeFillFourthMaxBuy},
      {QStringLiteral("tradeFillMaxSell"), Msg::tradeFillMaxSell},
      {QStringLiteral("tradeFillHalfMaxSell"), Msg::tradeFillHalfMaxSell},
      {QStringLiteral("tradeFillThirdMaxSell"), Msg::tradeFillThirdMaxSell},
      {QStringLiteral("tradeFillFourthMaxSell"), Msg::tradeFillFourthMaxSell},
      {QStringLiteral("tradePriceInputAdd"), Msg::tradePriceInputAdd},
      {QStringLiteral("tradePriceInputSubtract"), Msg::tradePriceInputSubtract},
      {QStringLiteral("tradeVolumeInputAdd"), Msg::tradeVolumeInputAdd},
      {QStringLiteral("tradeVolumeInputSubtract"), Msg::tradeVolumeInputSubtract},
      {QStringLiteral("marketChangeKline"), Msg::marketChangeKline},
      {QStringLiteral("marketChangePeriod"), Msg::marketChangePeriod},
      {QStringLiteral("addWatchlist"), Msg::addWatchlist},
      {QStringLiteral("removeWatchlist"), Msg::removeWatchlist},
      {QStringLiteral("fullScreenStock"), Msg::fullScreenStock},
      {QStringLiteral("restorationSwitch"), Msg::restorationSwitch},
      {QStringLiteral("refreshMarket"), Msg::refreshMarket},
      {QStringLiteral("assetDetail"), Msg::assetDetail}};
  return table;
}

}  // namespace

HotKeyCatalogue::Text HotKeyCatalogue::title(HotKeyCategory category) {
  switch (category) {
    case HotKeyCategory::common:
      return catalogueText(Msg::hotKeyCategoryCommon);
    case HotKeyCategory::trade:
      return catalogueText(Msg::hotKeyCategoryTrade);
    case HotKeyCategory::market:
      return catalogueText(Msg::hotKeyCategoryMarket);
  }
  return {};
}

const std::vector<core::HotKeyType>& HotKeyCatalogue::actions(HotKeyCategory category) {
  return categoryLists().at(categorySlot(category));
}

const std::vector<core::HotKeyType>& HotKeyCatalogue::allActions() {
  static const std::vector<T> all = [] {
    std::vector<T> list;
    for (const auto& part : categoryLists()) list.insert(list.end(), part.begin(), part.end());
    return list;
  }();
  return all;
}

std::optional<HotKeyCatalogue::Text> HotKeyCatalogue::name(const QString& id) {
  const auto found = nameKeys().find(id);
  if (found == nameKeys().end()) return std::nullopt;
  return catalogueText(found->second);
}

QString HotKeyCatalogue::nameText(const QString& id, const QWidget* context) {
  const std::optional<Text> text = name(id);
  return text ? (*text)(context) : QString();
}

const std::vector<HotKeyCatalogue::DescriptionEntry>& HotKeyCatalogue::descriptionInfo(HotKeyCategory category) {
  static const std::array<std::vector<DescriptionEntry>, 3> table = {
      std::vector<DescriptionEntry>{
          descriptionEntry(QStringLiteral("showOrHide"), Msg::hotKeyDescriptionListDetailInfo_showOrHide),
          descriptionEntry(QStringLiteral("toNextTab"), Msg::hotKeyDescriptionListDetailInfo_toNextTab),
          descriptionEntry(QStringLiteral("toPreTab"), Msg::hotKeyDescriptionListDetailInfo_toPreTab),
          descriptionEntry(QStringLiteral("toWatchlistTab"), Msg::hotKeyDescriptionListDetailInfo_toWatchlistTab),
          descriptionEntry(QStringLiteral("toMarketTab"), Msg::hotKeyDescriptionListDetailInfo_toMarketTab),
          descriptionEntry(QStringLiteral("toTradeTab"), Msg::hotKeyDescriptionListDetailInfo_toTradeTab),
          descriptionEntry(QStringLiteral("toInfoTab"), Msg::hotKeyDescriptionListDetailInfo_toInfoTab),
          descriptionEntry(QStringLiteral("toAssetTab"), Msg::hotKeyDescriptionListDetailInfo_toAssetTab),
          descriptionEntry(QStringLiteral("toFunctionTab"), Msg::hotKeyDescriptionListDetailInfo_toFunctionTab),
          descriptionEntry(QStringLiteral("toPanelTab"), Msg::hotKeyDescriptionListDetailInfo_toPanelTab),
          descriptionEntry(QStringLiteral("changeSkin"), Msg::hotKeyDescriptionListDetailInfo_changeSkin)},
      std::vector<DescriptionEntry>{
          descriptionEntry(QStringLiteral("tradeBuy"), Msg::hotKeyDescriptionListDetailInfo_tradeBuy),
          descriptionEntry(QStringLiteral("tradeSell"), Msg::hotKeyDescriptionListDetailInfo_tradeSell),
          descriptionEntry(QStringLiteral("tradeChange"), Msg::hotKeyDescriptionListDetailInfo_tradeChange),
          descriptionEntry(QStringLiteral("tradeCancel"), Msg::hotKeyDescriptionListDetailInfo_tradeCancel),
          descriptionEntry(QStringLiteral("tradeFastPage"), Msg::hotKeyDescriptionListDetailInfo_tradeFastPage),
          descriptionEntry(QStringLiteral("tradeFillFirstBuyPrice"), Msg::hotKeyDescriptionListDetailInfo_tradeFillFirstBuyPrice),
          descriptionEntry(QStringLiteral("tradeFillFirstSellPrice"), Msg::hotKeyDescriptionListDetailInfo_tradeFillFirstSellPrice),
          descriptionEntry(QStringLiteral("tradeFillMarketPrice"), Msg::hotKeyDescriptionListDetailInfo_tradeFillMarketPrice),
          descriptionEntry(QStringLiteral("tradeFillFull"), Msg::hotKeyDescriptionListDetailInfo_tradeFillFull),
          descriptionEntry(QStringLiteral("tradeFillHalf"), Msg::hotKeyDescriptionListDetailInfo_tradeFillHalf),
          descriptionEntry(QStringLiteral("tradeFillThird"), Msg::hotKeyDescriptionListDetailInfo_tradeFillThird),
          descriptionEntry(QStringLiteral("tradeFillFourth"), Msg::hotKeyDescriptionListDetailInfo_tradeFillFourth),
          descriptionEntry(QStringLiteral("tradeFillMaxBuy"), Msg::hotKeyDescriptionListDetailInfo_tradeFillMaxBuy),
          descriptionEntry(QStringLiteral("tradeFillHalfMaxBuy"), Msg::hotKeyDescriptionListDetailInfo_tradeFillHalfMaxBuy),
          descriptionEntry(QStringLiteral("tradeFillThirdMaxBuy"), Msg::hotKeyDescriptionListDetailInfo_tradeFillThirdMaxBuy),
          descriptionEntry(QStringLiteral("tradeFillFourthMaxBuy"), Msg::hotKeyDescriptionListDetailInfo_tradeFillFourthMaxBuy),
          descriptionEntry(QStringLiteral("tradeFillMaxSell"), Msg::hotKeyDescriptionListDetailInfo_tradeFillMaxSell),
          descriptionEntry(QStringLiteral("tradeFillHalfMaxSell"), Msg::hotKeyDescriptionListDetailInfo_tradeFillHalfMaxSell),
          descriptionEntry(QStringLiteral("tradeFillThirdMaxSell"), Msg::hotKeyDescriptionListDetailInfo_tradeFillThirdMaxSell),
          descriptionEntry(QStringLiteral("tradeFillFourthMaxSell"), Msg::hotKeyDescriptionListDetailInfo_tradeFillFourthMaxSell),
          descriptionEntry(QStringLiteral("tradePriceInputAdd"), Msg::hotKeyDescriptionListDetailInfo_tradePriceInputAdd),
          descriptionEntry(QStringLiteral("tradePriceInputSubtract"), Msg::hotKeyDescriptionListDetailInfo_tradePriceInputSubtract),
          descriptionEntry(QStringLiteral("tradeVolumeInputAdd"), Msg::hotKeyDescriptionListDetailInfo_tradeVolumeInputAdd),
          descriptionEntry(QStringLiteral("tradeVolumeInputSubtract"), Msg::hotKeyDescriptionListDetailInfo_tradeVolumeInputSubtract)},
      std::vector<DescriptionEntry>{
          descriptionEntry(QStringLiteral("marketChangeKline"), Msg::hotKeyDescriptionListDetailInfo_marketChangeKline),
          descriptionEntry(QStringLiteral("marketChangePeriod"), Msg::hotKeyDescriptionListDetailInfo_marketChangePeriod),
          descriptionEntry(QStringLiteral("addWatchlist"), Msg::hotKeyDescriptionListDetailInfo_addWatchlist),
          descriptionEntry(QStringLiteral("removeWatchlist"), Msg::hotKeyDescriptionListDetailInfo_removeWatchlist),
          descriptionEntry(QStringLiteral("fullScreenStock"), Msg::hotKeyDescriptionListDetailInfo_fullScreenStock),
          descriptionEntry(QStringLiteral("restorationSwitch"), Msg::hotKeyDescriptionListDetailInfo_restorationSwitch),
          descriptionEntry(QStringLiteral("refreshMarket"), Msg::hotKeyDescriptionListDetailInfo_refreshMarket),
          descriptionEntry(QStringLiteral("assetDetail"), Msg::hotKeyDescriptionListDetailInfo_assetDetail)}};
  return table.at(categorySlot(category));
}

}  // namespace qorvi::module::main
