// The market page hosted over the shell of the real main window, for the
// market tab's real-window tests, and a click through xdotool.
#pragma once

#include "app/root/window/app_main.h"
#include "app/module/_main/pages/market/market_page.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "state/provider_scope.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"

#include <QVBoxLayout>
#include <QWidget>

namespace qorvi::test {

// The market page in a new `host` over the shell, under the window's
// providers, with the market bottom tab showing as the navigation bar would
// have it.
inline module::main2::market::MarketPage* hostMarketPage(QWidget*& host) {
  auto* root = MainWindowApp::view().findChild<AppMain*>();
  if (auto* tabs = state::maybeRead<providers::MainTabsManager>(root)) {
    tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);
  }
  overlay::OverlayHost* overlayHost = overlay::OverlayHost::rootOf(root);
  host = new QWidget(overlayHost && overlayHost->content() ? overlayHost->content() : root);
  host->setAutoFillBackground(true);
  host->setGeometry(40, 60, 460, 780);
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  auto* page = new module::main2::market::MarketPage(host);
  column->addWidget(page);
  host->show();
  host->raise();
  return page;
}

// Raises `w`'s window and clicks at `at` on it, waiting for the pointer.
inline bool clickSynced(const QWidget* w, QPoint at) {
  const QPoint global = w->mapToGlobal(at);
  return xdotool({QStringLiteral("windowraise"), QString::number(w->window()->winId())}) &&
         xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                  QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

}  // namespace qorvi::test
