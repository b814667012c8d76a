// A real window with a workspace canvas for the security cards' simulator
// tests (real time, no fake clock): card types registered with builders that
// keep every card made, so tests reach the cards of the canvas by type.
#pragma once

#include "app/providers/permission/permission_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_layout.h"
#include "support/test_support.h"

#include <QTest>
#include <memory>
#include <vector>

namespace qorvi::module::custom::test {

struct SecurityCardCanvas {
  explicit SecurityCardCanvas(QSize size) {
    host.resize(size);
    page = new QWidget;
    host.setContent(page);
    host.show();
    (void)QTest::qWaitForWindowExposed(&host);
  }
  ~SecurityCardCanvas() {
    delete canvas;
    cards.clear();
    qorvi::test::drainEvents();
  }

  // Registers `info` with cards from `build`, each kept in `cards`.
  void add(ccview::CCCardInfo info, ccview::CCCardInfo::CardBuilder build) {
    info.cardBuilder = [this, build](const ccview::CCCardConfig& config) {
      std::shared_ptr<ccview::CCCard> card = build(config);
      cards.push_back(card);
      return card;
    };
    ccview::CCCardManager::shared().register_(info);
  }
  void make(std::vector<ccview::CCCardConfig> configs, QColor border = Qt::gray, QColor focusBorder = Qt::blue) {
    controller = std::make_shared<ccview::CCCardController>(std::move(configs), ccview::CCLayoutConfig{});
    canvas = new ccview::CCLayout(controller, border, focusBorder, page);
    canvas->setGeometry(page->rect());
    canvas->show();
    qorvi::test::drainEvents(6);
  }
  // The `index`-th card of type Card.
  template <class Card>
  Card* card(int index = 0) const {
    for (const auto& c : cards) {
      auto* typed = dynamic_cast<Card*>(c.get());
      if (typed && index-- == 0) return typed;
    }
    return nullptr;
  }
  void rights(providers::QuotePermission hk) {
    providers::QuotePermissionArea area;
    area.mainland.hk = hk;
    area.nonMainland.hk = hk;
    permissions.setPermissionV2(area);
  }

  providers::PermissionManager permissions;
  overlay::OverlayHost host;
  QWidget* page = nullptr;
  std::shared_ptr<ccview::CCCardController> controller;
  ccview::CCLayout* canvas = nullptr;
  std::vector<std::shared_ptr<ccview::CCCard>> cards;
};

}  // namespace qorvi::module::custom::test
