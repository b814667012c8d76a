// The security detail pages that screens of other feature modules embed: the
// watchlist's right-hand detail, the quote centre's mixed detail, cards and
// IPO pages show a symbol's page without linking the modules that build it.
// The composition root binds each factory once per engine
// (app/root/shell/layer_binding.cpp); an unbound factory makes nothing and the caller
// falls through to its next choice.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qorvi::module {

class DetailPageFactories final {
public:
  DetailPageFactories() = delete;

  // The embeddable detail (grey-market, IPO or the normal page, chosen by the
  // symbol); `showKLine` shows its small chart.
  using AssetDetailContainer = std::function<QWidget*(const QString& symbol, bool showKLine, QWidget* parent)>;
  // The grey-market page of a symbol that is not listed yet.
  using GreyMarketDetail = std::function<QWidget*(const QString& symbol, QWidget* parent)>;
  // The embedded IPO page of a symbol being listed.
  using IpoDetail = std::function<QWidget*(const QString& symbol, QWidget* parent)>;

  // Each makes its page, or null while unbound.
  [[nodiscard]] static QWidget* assetDetailContainer(const QString& symbol, bool showKLine, QWidget* parent);
  [[nodiscard]] static QWidget* greyMarketDetail(const QString& symbol, QWidget* parent);
  [[nodiscard]] static QWidget* ipoDetail(const QString& symbol, QWidget* parent);

  // Bindings; an empty function unbinds.
  static void bindAssetDetailContainer(AssetDetailContainer factory);
  static void bindGreyMarketDetail(GreyMarketDetail factory);
  static void bindIpoDetail(IpoDetail factory);
  [[nodiscard]] static bool isAssetDetailContainerBound();
  [[nodiscard]] static bool isGreyMarketDetailBound();
  [[nodiscard]] static bool isIpoDetailBound();
};

}  // namespace qorvi::module
