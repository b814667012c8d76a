#include "app/module/quotes/config/routes.h"

#include "app/core/utils/symbol_utils.h"
#include "utils/enum_support.h"

#include "app/module/quotes/pages/all_hk_stock/all_hk_stock.h"
#include "app/module/quotes/pages/asset_detail/fund_flow/fund_flow_details.h"
#include "app/module/quotes/pages/grey_market_detail/grey_market_detail_page.h"
#include "app/module/quotes/pages/hot_stock/plate_index.h"
#include "app/module/quotes/pages/trade_detail_statistics/trade_detail_statistics.h"
#include "app/module/quotes/pages/industry_concept_list/industry_concept_list.h"
#include "app/module/quotes/pages/stock_ranking/stock_ranking.h"
#include "app/module/quotes/pages/us_etf/us_etf_list.h"
#include "app/module/quotes/pages/warrants/search_result.h"
#include "app/module/quotes/pages/warrants/warrants.h"
#include "app/module/quotes/pages/etf/etf.h"
#include "app/module/quotes/pages/profiles/profiles_page_buyback.h"
#include "app/module/quotes/pages/profiles/profiles_page_dividends.h"
#include "app/module/quotes/pages/profiles/profiles_page_holders.h"
#include "app/module/quotes/pages/profiles/profiles_page_info.h"
#include "app/module/quotes/pages/profiles/profiles_page_split.h"

#include <cmath>

namespace qorvi::module::quotes {

RouterList::RouterList() {
  controller::PageOptions detail;
  detail.description = QStringLiteral("个股详情");
  detail.arguments = controller::ArgumentKind::map;
  assetDetail = define(
      QStringLiteral("/asset_detail"),
      [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
        return new AssetDetailLoader(assetDetailArguments(arguments), parent);
      },
      std::move(detail));

  controller::PageOptions grey;
  grey.arguments = controller::ArgumentKind::map;
  greyMarketDetail = define(
      QStringLiteral("/grey_market_detail"),
      [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
        return new GreyMarketDetailPage(arguments.get<QString>(QStringLiteral("assetId")), parent);
      },
      std::move(grey));

  controller::PageOptions fundFlow;
  fundFlow.description = QStringLiteral("历史资金流向");
  fundFlow.arguments = controller::ArgumentKind::map;
  fundFlowDetails = define(
      QStringLiteral("/asset_detail-fund_flow_details"),
      [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
        return new FundFlowDetails(arguments.get<QString>(QStringLiteral("assetId")), parent);
      },
      std::move(fundFlow));

  controller::PageOptions tickPage;
  tickPage.description = QStringLiteral("逐笔明细");
  tickPage.arguments = controller::ArgumentKind::mapOrNone;
  tradeDetailStatistics = define(
      QStringLiteral("/trade_detail_statistics"),
      [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
        return new TradeDetailStatistics(tradeDetailStatisticsArguments(arguments), parent);
      },
      std::move(tickPage));

  controller::PageOptions chart;
  chart.description = QStringLiteral("k线横屏页");
  chart.arguments = controller::ArgumentKind::map;
  chart.transitionType = navigator::TransitionType::none;
  chart.extData = controller::ExtData{{controller::ExtData::kRotate, 1}};
  klineDetail = define(
      QStringLiteral("/kline_detail"),
      [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
        return new KLineDetailLoader(klineDetailArguments(arguments), parent);
      },
      std::move(chart));

  // The company's profile data in full. "fetchData" is an in-process
  // callable: a route opened by a link cannot carry one and shows the error page.
  const auto profilePage = [this](const char* path, const char* description, auto make) {
    controller::PageOptions options;
    options.description = QString::fromUtf8(description);
    options.arguments = controller::ArgumentKind::map;
    define(QString::fromLatin1(path), std::move(make), std::move(options));
  };
  profilePage("/profiles_split", "拆股合股明细", [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
    return new ProfilesSplit(profiles_pages::pageArguments(arguments), parent);
  });
  profilePage("/profiles_info", "公司简介明细", [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
    return new ProfilesInfo(profiles_pages::pageArguments(arguments), parent);
  });
  profilePage("/profiles_holders", "主要股东", [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
    return new ProfilesHolders(profiles_pages::pageArguments(arguments, true), parent);
  });
  profilePage("/profiles_buyback", "公司回购明细", [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
    return new ProfilesBuyback(profiles_pages::pageArguments(arguments), parent);
  });
  profilePage("/profiles_dividends", "分红派息明细", [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
    return new ProfilesDividends(profiles_pages::pageArguments(arguments), parent);
  });

  controller::PageOptions etfList;
  etfList.description = QStringLiteral("ETF详情");
  quoteEtf = define(
      QStringLiteral("/quote-etf"),
      [](QWidget* parent, const controller::RouteArguments&) -> QWidget* { return new etf_list::ETFPage(parent); },
      std::move(etfList));

  controller::PageOptions allHk;
  allHk.description = QStringLiteral("全部港股");
  allHk.arguments = controller::ArgumentKind::map;
  allHkStock = define(
      QStringLiteral("/all-hk-stock"),
      [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
        AllHkStockArguments given;
        given.initialSortField = arguments.getOrNull<QString>(QStringLiteral("initialSortField"));
        const std::optional<qint64> sortType = arguments.getOrNull<qint64>(QStringLiteral("initialSortType"));
        if (sortType) given.initialSortType = static_cast<int>(*sortType);
        given.initialMarketType = arguments.getOrNull<QString>(QStringLiteral("initialMarketType"));
        given.title = arguments.getOrNull<QString>(QStringLiteral("title"));
        return new AllHkStockPage(std::move(given), parent);
      },
      std::move(allHk));

  controller::PageOptions hot;
  hot.description = QStringLiteral("热门板块");
  hot.arguments = controller::ArgumentKind::map;
  define(
      QStringLiteral("/hot-stock"),
      [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
        const int type = static_cast<int>(arguments.get<qint64>(QStringLiteral("type")));
        return new PlatePage(type, arguments.get<QString>(QStringLiteral("title")), parent);
      },
      std::move(hot));

  controller::PageOptions warrants;
  warrants.description = QStringLiteral("轮证中心");
  warrantsCenter = define(
      QStringLiteral("/warrants-center"),
      [](QWidget* parent, const controller::RouteArguments&) -> QWidget* { return new warrants::WarrantsPage(parent); },
      std::move(warrants));

  controller::PageOptions warrantSearch;
  warrantSearch.description = QStringLiteral("轮证中心搜索结果页");
  warrantSearch.arguments = controller::ArgumentKind::map;
  warrantsSearchResult = define(
      QStringLiteral("/warrants-search-result"),
      [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
        warrants::SearchResult::Arguments given;
        given.symbol = arguments.get<QString>(QStringLiteral("symbol"));
        given.title = arguments.get<QString>(QStringLiteral("title"));
        given.types = arguments.getListOrNull<QString>(QStringLiteral("types")).value_or(QStringList());
        return new warrants::SearchResult(std::move(given), parent);
      },
      std::move(warrantSearch));

  controller::PageOptions etfs;
  etfs.description = QStringLiteral("US ETF列表");
  etfs.arguments = controller::ArgumentKind::mapOrNone;
  usEtf = define(
      QStringLiteral("/us-etf"),
      [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
        return new USEtfList(usEtfListArguments(arguments), parent);
      },
      std::move(etfs));

  controller::PageOptions plates;
  plates.description = QStringLiteral("行业概念列表");
  plates.arguments = controller::ArgumentKind::map;
  industryConceptList = define(
      QStringLiteral("/industry-concept-list"),
      [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
        IndustryConceptList::Arguments given;
        // The market as its enumeration or its text ("hk", "us", "sh").
        const QVariant market = arguments.get<QVariant>(QStringLiteral("marketType"));
        given.marketType = market.metaType() == QMetaType::fromType<quote::MarketType>()
                               ? market.value<quote::MarketType>()
                               : quote::MarketTypeConvert::fromValue(std::optional<QString>(market.toString()));
        if (given.marketType == quote::MarketType::unknown) {
          throw navigator::RouteArgumentError(QStringLiteral("route argument \"marketType\" names no market"));
        }
        given.marketPlateType = arguments.getOrNull<quote::MarketPlateType>(QStringLiteral("marketPlateType"));
        if (auto onChanged = arguments.getOrNull<std::function<void(quote::MarketPlateType)>>(QStringLiteral("onChanged"))) {
          given.onChanged = std::move(*onChanged);
        }
        if (auto onIndex = arguments.getOrNull<std::function<void(int)>>(QStringLiteral("onIndexChanged"))) {
          given.onIndexChanged = std::move(*onIndex);
        }
        return new IndustryConceptList(std::move(given), parent);
      },
      std::move(plates));

  controller::PageOptions ranking;
  ranking.description = QStringLiteral("排行列表");
  ranking.arguments = controller::ArgumentKind::map;
  stockRanking = define(
      QStringLiteral("/stock-ranking"),
      [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
        return new StockRanking(stockRankingArguments(arguments), parent);
      },
      std::move(ranking));

  // The financial-report detail has no page on this desktop and no report kind
  // can be passed: after the symbol, reading the kind always fails, so the
  // route shows the error view and is reported.
  controller::PageOptions financeDetail;
  financeDetail.description = QStringLiteral("财报详情");
  financeDetail.arguments = controller::ArgumentKind::map;
  define(
      QStringLiteral("/finance_detail"),
      [](QWidget*, const controller::RouteArguments& arguments) -> QWidget* {
        (void)arguments.get<QString>(QStringLiteral("symbol"));
        throw navigator::RouteArgumentError(QStringLiteral("route argument \"tabIndex\" has no kind on this desktop"));
      },
      std::move(financeDetail));
}

KLineDetailLoader::Arguments klineDetailArguments(const controller::RouteArguments& arguments) {
  KLineDetailLoader::Arguments given;
  given.assetId = arguments.get<QString>(QStringLiteral("assetId"));
  const QVariant type = arguments.get<QVariant>(QStringLiteral("targetType"));
  std::optional<core::AssetTargetType> targetType;
  if (type.metaType() == QMetaType::fromType<core::AssetTargetType>()) {
    targetType = type.value<core::AssetTargetType>();
  } else if (type.metaType() == QMetaType::fromType<QString>()) {
    targetType = utils::enumByName<core::AssetTargetType>(type.toString().toStdString());
  }
  if (!targetType) throw navigator::RouteArgumentError(QStringLiteral("route argument \"targetType\" names no kind"));
  given.targetType = *targetType;
  if (arguments.contains(QStringLiteral("assetList"))) {
    const QVariant list = arguments.get<QVariant>(QStringLiteral("assetList"));
    if (list.isValid() && !list.isNull()) {
      if (!list.canConvert<QStringList>()) {
        throw navigator::RouteArgumentError(QStringLiteral("route argument \"assetList\" is no list of symbols"));
      }
      given.assetList = list.toStringList();
    }
  }
  if (arguments.contains(QStringLiteral("scene"))) {
    given.scene = env_types::assetDetailSceneFrom(arguments.get<QVariant>(QStringLiteral("scene")));
  }
  return given;
}

TradeDetailStatistics::Arguments tradeDetailStatisticsArguments(const controller::RouteArguments& arguments) {
  TradeDetailStatistics::Arguments given;
  given.assetId = arguments.get<QString>(QStringLiteral("assetId"));
  if (auto ticks = arguments.getListOrNull<quote::TradeModel>(QStringLiteral("initialTicks"))) {
    given.initialTicks = std::vector<quote::TradeModel>(ticks->begin(), ticks->end());
  }
  if (auto index = arguments.getNumberOrNull(QStringLiteral("initActiveIndex"))) {
    given.initActiveIndex = static_cast<int>(*index);
  }
  // The market as its enumeration or its text; the symbol's own by default.
  const QVariant market = arguments.contains(QStringLiteral("market")) ? arguments.get<QVariant>(QStringLiteral("market"))
                                                                      : QVariant();
  if (market.metaType() == QMetaType::fromType<quote::MarketType>()) {
    given.market = market.value<quote::MarketType>();
  } else if (market.isValid() && !market.isNull()) {
    given.market = quote::MarketTypeConvert::fromValue(std::optional<QString>(market.toString()));
  } else {
    given.market = core::SymbolUtils::market(given.assetId);
  }
  given.phase = arguments.getOrNull<quote::USTradePhaseType>(QStringLiteral("phase"));
  return given;
}

namespace {

// An enumeration given as itself or by its value's name ("afterMarket").
template <class E>
std::optional<E> routeEnum(const controller::RouteArguments& arguments, const QString& key) {
  if (!arguments.contains(key)) return std::nullopt;
  const QVariant value = arguments.get<QVariant>(key);
  if (!value.isValid() || value.isNull()) return std::nullopt;
  if (value.metaType() == QMetaType::fromType<E>()) return value.value<E>();
  if (value.metaType() == QMetaType::fromType<QString>()) {
    if (auto parsed = utils::enumByName<E>(value.toString().toStdString())) return *parsed;
  }
  throw navigator::RouteArgumentError(QStringLiteral("route argument \"%1\" names no value of its kind").arg(key));
}

}  // namespace

USEtfList::Arguments usEtfListArguments(const controller::RouteArguments& arguments) {
  USEtfList::Arguments given;
  if (arguments.isNone()) return given;
  given.title = arguments.getOrNull<QString>(QStringLiteral("title"));
  if (const std::optional<double> type = arguments.getNumberOrNull(QStringLiteral("type"))) {
    // The code's fraction is dropped; a code no integer holds is no type at all.
    if (!std::isfinite(*type) || std::abs(*type) > 1e9) {
      throw navigator::RouteArgumentError(QStringLiteral("route argument \"type\" is no ETF type code"));
    }
    given.type = static_cast<int>(std::trunc(*type));
  }
  return given;
}

StockRanking::Arguments stockRankingArguments(const controller::RouteArguments& arguments) {
  StockRanking::Arguments given;
  given.title = arguments.get<QString>(QStringLiteral("title"));
  given.kind = routeEnum<quote::USCompanyType>(arguments, QStringLiteral("kind"));
  given.defaultSortField = routeEnum<quote::StockSortField>(arguments, QStringLiteral("defaultSortField"));
  given.defaultSortType = routeEnum<quote::StockSortType>(arguments, QStringLiteral("defaultSortType"));
  given.defaultPhase = routeEnum<quote::USTradePhaseType>(arguments, QStringLiteral("defaultPhase"));
  return given;
}

}  // namespace qorvi::module::quotes
