// What the lower layers call up into, bound once per engine by the root before
// anything of the window runs: the configuration's localised texts, the number
// formatters' unit words and locale country, the locale across windows, the
// side bar that closes the open popover and the window's root navigator for
// dialogs shown from outside any navigator.
#pragma once

#include <QSslConfiguration>
#include <functional>

namespace qorvi {

namespace config {
class DeploymentSettings;
}

void bindLayers();

// The valuation of positions reads the quote cache and the names by locale.
void bindValuationQuotes();
// The quote screens' broker-business opener.
void bindOdsBusiness();
// The order-book window's opener and the page of its dialog route.
void bindStockHandicap();
// The quote screens' company-data window opener.
void bindSelfSelectOpeners();
// The embeddable security detail for the watchlist, the quote centre and cards.
void bindDetailPageFactories();
// The grey-market provider's trade-time check and the grey list's use in navigation.
void bindGreyMarket();
// The document page reads and refreshes the document configuration.
void bindDocuments();
// The component gallery opens the tab layout's pages the modules registered.
void bindGalleryPages();

// The TLS set-up of the image loader's own downloads: the system's CAs and
// the deployment's own; the system's list is read when the set-up is made.
[[nodiscard]] std::function<QSslConfiguration()> imageLoaderTls(const config::DeploymentSettings& settings);

}  // namespace qorvi
