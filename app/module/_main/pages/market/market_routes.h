// How the market tab opens other pages: by path through the application
// router (pushed pages) or its action dispatcher (actions such as the IPO
// centre, whose interceptors run first). Pages that are not built yet answer
// "找不到 … 所对应页面信息"; that answer is logged here and changes nothing.
// A test may watch every request.
#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace qorvi::navigator {
class RouteAware;
}

namespace qorvi::module::main2::market {

class MarketRoutes final {
public:
  MarketRoutes() = delete;

  inline static const QString kAllHkStock = QStringLiteral("/quotes/all-hk-stock");
  inline static const QString kAhPremium = QStringLiteral("/main2/ah_premium");
  inline static const QString kIpoCenter = QStringLiteral("/ipo/ipo_center");
  inline static const QString kAssetDetail = QStringLiteral("/quotes/asset_detail");

  enum class Kind { push, invoke };
  using Observer = std::function<void(Kind kind, const QString& path, const QVariantMap& arguments)>;

  static void push(const QString& path, QVariantMap arguments = {});
  static void invoke(const QString& path, QVariantMap arguments);
  // Sees every request before it is sent; an empty observer stops watching.
  static void setObserver(Observer observer);

  // The name of the route `page` is shown in; empty outside one.
  [[nodiscard]] static QString routeName(const QWidget* page);
  // Subscribes `aware` to the router for the route `page` is shown in, once:
  // true when subscribed now (no router or no route yet: false, try again).
  static bool subscribeToRoute(QWidget* page, navigator::RouteAware* aware);
  // Ends a subscription made above.
  static void unsubscribeFromRoute(navigator::RouteAware* aware);
};

}  // namespace qorvi::module::main2::market
