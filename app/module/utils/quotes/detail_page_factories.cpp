#include "app/module/utils/quotes/detail_page_factories.h"

namespace qorvi::module {

namespace {

struct Factories {
  DetailPageFactories::AssetDetailContainer assetDetailContainer;
  DetailPageFactories::GreyMarketDetail greyMarketDetail;
  DetailPageFactories::IpoDetail ipoDetail;
};

Factories& factories() {
  static Factories f;
  return f;
}

}  // namespace

QWidget* DetailPageFactories::assetDetailContainer(const QString& symbol, bool showKLine, QWidget* parent) {
  // A copy: the factory may rebind while it runs.
  const auto make = factories().assetDetailContainer;
  return make ? make(symbol, showKLine, parent) : nullptr;
}

QWidget* DetailPageFactories::greyMarketDetail(const QString& symbol, QWidget* parent) {
  const auto make = factories().greyMarketDetail;
  return make ? make(symbol, parent) : nullptr;
}

QWidget* DetailPageFactories::ipoDetail(const QString& symbol, QWidget* parent) {
  const auto make = factories().ipoDetail;
  return make ? make(symbol, parent) : nullptr;
}

void DetailPageFactories::bindAssetDetailContainer(AssetDetailContainer factory) {
  factories().assetDetailContainer = std::move(factory);
}
void DetailPageFactories::bindGreyMarketDetail(GreyMarketDetail factory) {
  factories().greyMarketDetail = std::move(factory);
}
void DetailPageFactories::bindIpoDetail(IpoDetail factory) { factories().ipoDetail = std::move(factory); }
bool DetailPageFactories::isAssetDetailContainerBound() { return static_cast<bool>(factories().assetDetailContainer); }
bool DetailPageFactories::isGreyMarketDetailBound() { return static_cast<bool>(factories().greyMarketDetail); }
bool DetailPageFactories::isIpoDetailBound() { return static_cast<bool>(factories().ipoDetail); }

}  // namespace qorvi::module
