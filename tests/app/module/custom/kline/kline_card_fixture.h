// K-line cards on a real canvas against the simulated broker over TLS: the
// quote service on the simulator's sockets with real-time quotes, a window
// whose root is an overlay host, and the card type built as the workspace
// builds it (the built cards kept for the test to look at).
#pragma once

#include "../../../quote/live_quote_sim_fixture.h"
#include "app/module/custom/card/kline/kline_card_data.h"
#include "app/module/custom/card/kline/kline_card_info.h"
#include "app/module/custom/card/kline/kline_cc_view.h"
#include "app/widgets/overlay/overlay_host.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_layout.h"
#include "ccview/cc_link_manager.h"
#include "ccview/cc_view_container.h"
#include "hot_keys/hot_keys_manager.h"
#include "hot_keys/hot_keys_platform.h"

#include <QTest>
#include <memory>
#include <vector>

namespace qorvi::module::custom::test {

// The cards' hot keys register nowhere outside the desktop.
class NoHotKeys final : public hot_keys::HotKeysPlatform {
public:
  QCoro::Task<hot_keys::HotKeysChannelResult> register_(hot_keys::HotKey) override { co_return ok(); }
  QCoro::Task<hot_keys::HotKeysChannelResult> unregister(QString) override { co_return ok(); }

private:
  static hot_keys::HotKeysChannelResult ok() {
    hot_keys::HotKeysChannelResult r;
    r.value = true;
    return r;
  }
};

// Counts the symbol events a link group hears.
class SymbolRecorder final : public ccview::CCLinkListener {
public:
  [[nodiscard]] ccview::CCLinkTypes listenTypes() const override { return {ccview::CCLinkEventType::symbol}; }
  void onEvent(const ccview::CCLinkEvent& event) override {
    if (const auto* s = dynamic_cast<const ccview::CCLinkSymbolEvent*>(&event)) symbols << s->symbol;
  }
  QStringList symbols;
};

inline ccview::CCCardConfig klineConfig(const QString& id, QRectF rect, int zIndex, int group, const QString& symbol) {
  ccview::CCCardConfig c = klineCardInfo().defaultConfigBuilder(rect.x(), rect.y(), zIndex);
  c.id = id;
  c.width = rect.width();
  c.height = rect.height();
  c.groupId = group;
  c.data = std::make_unique<KlineCardData>(symbol, QStringLiteral("--"));
  return c;
}

class KlineCardSimFixture : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(keys));
    LiveQuoteSimFixture::SetUp();
    if (HasFatalFailure()) return;
    ccview::CCCardInfo info = klineCardInfo();
    info.cardBuilder = [this](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
      auto card = std::static_pointer_cast<KlineCCView>(buildKlineCard(config));
      built.push_back(card);
      return card;
    };
    ccview::CCCardManager::shared().register_(info);
    host = std::make_unique<overlay::OverlayHost>();
    host->resize(1000, 700);
    page = new QWidget;
    host->setContent(page);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
  }
  void TearDown() override {
    delete canvas;
    canvas = nullptr;
    host.reset();
    built.clear();
    ccview::CCCardManager::shared().register_(klineCardInfo());
    qorvi::test::drainEvents();
    LiveQuoteSimFixture::TearDown();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  void makeCanvas(std::vector<ccview::CCCardConfig> configs) {
    controller = std::make_shared<ccview::CCCardController>(std::move(configs), ccview::CCLayoutConfig{});
    canvas = new ccview::CCLayout(controller, QColor(Qt::gray), QColor(Qt::blue), page);
    canvas->setGeometry(page->rect());
    canvas->show();
    qorvi::test::drainEvents(4);
  }
  [[nodiscard]] KlineCCView* card(const QString& id) const {
    for (auto it = built.rbegin(); it != built.rend(); ++it) {
      if ((*it)->config().id == id) return it->get();
    }
    return nullptr;
  }
  // Symbol and name of the record of `id` the canvas's controller holds
  // (what the store writes); empty when there is none.
  [[nodiscard]] QStringList stored(const QString& id) const {
    for (const ccview::CCCardConfig& c : controller->exportConfigs()) {
      if (c.id != id) continue;
      if (const auto* d = c.dataAs<KlineCardData>()) return {d->symbol, d->name};
    }
    return {};
  }
  [[nodiscard]] ccview::CCLinkManager* hub() const { return ccview::CCLinkManager::of(canvas); }

  // Waits until the card has stored a name other than "--".
  [[nodiscard]] static bool nameArrives(KlineCCView* c) {
    return qorvi::test::waitUntil([c] { return c->viewModel().data().name != QStringLiteral("--"); }, 15000);
  }

  NoHotKeys keys;
  std::unique_ptr<overlay::OverlayHost> host;
  QWidget* page = nullptr;
  std::shared_ptr<ccview::CCCardController> controller;
  ccview::CCLayout* canvas = nullptr;
  std::vector<std::shared_ptr<KlineCCView>> built;
};

}  // namespace qorvi::module::custom::test
