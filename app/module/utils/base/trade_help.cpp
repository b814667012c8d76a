#include "app/module/utils/base/trade_help.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/window_manager.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app_theme/app_theme.h"
#include "decimal/decimal.h"

#include <QLabel>
#include <QSize>
#include <QVariantMap>

namespace qorvi::module {

using core::CurrencyType;
using core::MarketType;
using core::SymbolUtils;

namespace {

namespace C = quote::QuoteModelCValue;

quote::QuoteModelPtr cachedQuote(const QString& symbol) { return quote::CacheManager::shared().getQuoteModel(symbol); }

QString currencyCode(CurrencyType currency) {
  const std::string_view name = utils::enumName(currency);
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

bool isGreyPage(core::TradePageMode mode) {
  return mode == core::TradePageMode::greyMarket || mode == core::TradePageMode::greyMarketModify;
}

}  // namespace

std::optional<CurrencyType> TradeHelp::getExtendCurrency(const QString& symbol) {
  const quote::QuoteModelPtr quote = cachedQuote(symbol);
  const auto snapshot = quote->snapshot;
  if (!snapshot || !snapshot->tradingCurrency) return std::nullopt;
  const QString& text = *snapshot->tradingCurrency;
  if (text.isEmpty() || text == u"null") return std::nullopt;
  return core::currencyTypeFromText(text);
}

CurrencyType TradeHelp::tradeCurrency(const QString& symbol) {
  if (const auto extended = getExtendCurrency(symbol)) return *extended;
  switch (SymbolUtils::market(symbol)) {
    case MarketType::us: return CurrencyType::USD;
    case MarketType::sh: return C::isBStock(*cachedQuote(symbol)) ? CurrencyType::USD : CurrencyType::CNY;
    case MarketType::sz: return C::isBStock(*cachedQuote(symbol)) ? CurrencyType::HKD : CurrencyType::CNY;
    case MarketType::hk:
    case MarketType::unknown: break;
  }
  return CurrencyType::HKD;
}

int TradeHelp::getPriceFloat(const QString& symbol, bool isMoreThanOne) {
  switch (SymbolUtils::market(symbol)) {
    case MarketType::us: return isMoreThanOne ? 2 : 3;
    case MarketType::sz: return C::isEtf(*cachedQuote(symbol)) ? 3 : 2;
    case MarketType::sh: {
      const quote::QuoteModelPtr quote = cachedQuote(symbol);
      return C::isBStock(*quote) || C::isEtf(*quote) ? 3 : 2;
    }
    case MarketType::hk:
    case MarketType::unknown: break;
  }
  return 3;
}

double TradeHelp::findPositionNum(const providers::TradeInfo& info, const QString& symbol) {
  if (symbol.isEmpty()) return 0.0;
  for (const providers::TradePosition& position : info.positionList) {
    if (position.stockCode && position.stockCode->compare(symbol, Qt::CaseInsensitive) == 0) {
      return position.tradeQty;
    }
  }
  return 0.0;
}

double TradeHelp::calAvailCashBalance(const providers::TradeInfo& info, const QString& symbol) {
  const QString code = currencyCode(tradeCurrency(symbol));
  for (const providers::SubAssets& sub : info.subAssetsList) {
    if (sub.currency && sub.currency->toUpper() == code) {
      const Decimal ledger = Decimal::fromDouble(sub.ledgerBalance.value_or(0.0)).value_or(Decimal());
      const Decimal onHold = Decimal::fromDouble(sub.cashOnHold.value_or(0.0)).value_or(Decimal());
      return (ledger - onHold).toDouble();
    }
  }
  return 0.0;
}

std::optional<core::DualCounterAssetInfo> TradeHelp::getDualCounterAssetInfo(
    const QString& symbol, const providers::TradeInfo& info,
    const std::optional<providers::DualCounterRelationship>& relationship) {
  if (!relationship) return std::nullopt;
  const QString counterpart = relationship->value(symbol.toUpper());
  if (counterpart.isEmpty()) return std::nullopt;
  return core::DualCounterAssetInfo{counterpart, findPositionNum(info, counterpart)};
}

bool TradeHelp::isHaveDualCounterAsset(const QString& symbol,
                                       const std::optional<providers::DualCounterRelationship>& relationship) {
  return relationship && !relationship->value(symbol.toUpper()).isEmpty();
}

core::CounterTradePositionStatus TradeHelp::getTradePositionStatus(
    const providers::TradeInfo& info, bool isModify, double quantity, const QString& symbol,
    std::optional<double> filledQty, std::optional<double> orderQty,
    const std::optional<providers::DualCounterRelationship>& relationship) {
  using core::CounterTradePositionStatus;
  double available = findPositionNum(info, symbol);
  if (isModify) available += orderQty.value_or(0.0) - filledQty.value_or(0.0);
  if (available >= quantity) return CounterTradePositionStatus::fullPosition;
  const auto dual = getDualCounterAssetInfo(symbol, info, relationship);
  if (!dual) return CounterTradePositionStatus::underPositionNoneDual;
  return dual->position > 0 ? CounterTradePositionStatus::fullPositionNeedTrans
                            : CounterTradePositionStatus::underPositionDual;
}

bool TradeHelp::isShowTradeTip(const QString& symbol) {
  const MarketType market = SymbolUtils::market(symbol);
  if (market != MarketType::sh && market != MarketType::sz) return false;
  const quote::QuoteModelPtr quote = cachedQuote(symbol);
  if (C::isBStock(*quote)) return false;
  return !C::isConnectSh(*quote) && !C::isConnectSz(*quote);
}

QString TradeHelp::submitDesc(bool isDisable, const QString& symbol, double quantity, bool isInitHands, double price,
                              const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  if (!isInitHands) return texts.tradePage_tips_deal_non_integer();
  if (!isDisable) return texts.tradeTab_tips_transaction();
  if (symbol.isEmpty()) return texts.tradePage_tips_deal_code_unspecified();
  if (quantity == 0) return texts.tradePage_tips_deal_count_zero();
  if (price != 0) return texts.tradePage_tips_deal_limit_over_max();
  return texts.tradePage_tips_deal_price_zero();
}

QString TradeHelp::buySideText(bool isSell, core::TradePageMode mode, const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  if (isGreyPage(mode)) return isSell ? texts.tradePage_buttonSellTM() : texts.tradePage_buttonBuyTM();
  return isSell ? texts.tradePage_buttonSell() : texts.tradePage_buttonBuy();
}

QString TradeHelp::getEventName(core::TradePageMode mode, bool isInStockDetail, bool isSubWindow) {
  if (isGreyPage(mode)) {
    return isInStockDetail ? QStringLiteral("toStockDetailGrey") : QStringLiteral("toTradePanelGreySubWindow");
  }
  if (isInStockDetail) return QStringLiteral("toStockDetail");
  return isSubWindow ? QStringLiteral("toTradePanelSubWindow") : QStringLiteral("toTradePanel");
}

QString TradeHelp::getEventName(core::TradePageMode mode, bool isInStockDetail) {
  return getEventName(mode, isInStockDetail, window::WindowManager::instance().isSubWindow());
}

QCoro::Task<bool> TradeHelp::trade2FA(providers::AccountPtr account) {
  QVariantMap arguments;
  arguments.insert(QStringLiteral("account"), account ? QVariant::fromValue(account) : QVariant());
  arguments.insert(QStringLiteral("state"), QVariant::fromValue(core::TradeLoginState::trade2FA));
  arguments.insert(QStringLiteral("size"), QSize(344, 245));
  const QString path = providers::AccountManager::kTradeLoginAction;
  QVariant result;
  if (const auto& invoke = providers::AccountManager::hooks().invokeAction) {
    result = co_await invoke(path, std::move(arguments));
  } else {
    result = co_await controller::AppController::invokePath(path, std::move(arguments));
  }
  co_return result.typeId() == QMetaType::Bool && result.toBool();
}

QCoro::Task<std::optional<bool>> TradeHelp::showNotSupportTradeOnline(QWidget* context, std::optional<QString> message,
                                                                       core::TradeActionType type) {
  const l10n::L10n texts = l10n::L10n::of(context);
  auto* content = new QLabel(message.value_or(QString()));
  content->setWordWrap(true);
  QFont font = content->font();
  font.setPixelSize(14);
  content->setFont(font);
  ui::PcPopTipsOptions options;
  options.okText = texts.tradePage_ok();
  options.showCancel = false;
  options.tipIconPath = QStringLiteral("assets/images/icon_fail.svg");
  co_return co_await ui::ConsultDialog::showPCPopTips(context, content, theme::AppTheme::of(context),
                                                      TradeTypeConvert::title(type, context), texts.tradePage_tips(),
                                                      std::move(options));
}

QString TradeTypeConvert::title(core::TradeActionType type, const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  switch (type) {
    case core::TradeActionType::newOrder:
    case core::TradeActionType::newSplitOrder: return texts.tradePage_order_fail();
    case core::TradeActionType::modifyOrder: return texts.tradePage_modify_fail();
    case core::TradeActionType::cancelOrder: return texts.tradePage_cancel_order_fail();
  }
  return texts.tradePage_order_fail();
}

}  // namespace qorvi::module
