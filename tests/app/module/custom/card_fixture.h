// A workspace tab for card tests: a window whose root is an overlay host, a
// canvas on its page with the page's card remover, and a card type on the
// card base ("base_test_card") whose view model may also serve a panel as a
// trade panel card.
#pragma once

#include "app/module/custom/base/base_card.h"
#include "app/module/custom/base/card_remover.h"
#include "app/module/custom/base/cc_card_title_bar.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_convert.h"
#include "ccview/cc_layout.h"
#include "ccview/cc_view_container.h"
#include "overlay_fixture.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <QLabel>
#include <memory>
#include <vector>

namespace qorvi::module::custom::test {

inline const QString kBaseTestType = QStringLiteral("base_test_card");

class SymbolData final : public ccview::CCCardData {
public:
  SymbolData() = default;
  explicit SymbolData(QString symbol) : symbol(std::move(symbol)) {}
  std::unique_ptr<ccview::CCCardData> copy() const override { return std::make_unique<SymbolData>(symbol); }
  Json toJson() const override { return Json{{"assetId", symbol.toStdString()}}; }
  bool equals(const ccview::CCCardData& o) const override {
    const auto* d = dynamic_cast<const SymbolData*>(&o);
    return d && d->symbol == symbol;
  }
  std::size_t hash() const override { return qHash(symbol); }
  QString symbol;
};

class TestCardViewModel final : public BaseCardViewModel<SymbolData>, public TradePanelCardHost {
public:
  using BaseCardViewModel::BaseCardViewModel;

  QString actionId() const override { return QStringLiteral("refresh_trade_panel_") + config().id; }
  core::CurrencyType currency() const override { return core::CurrencyType::HKD; }
  void updateAssetId(QWidget*, const QString& symbol) override { data().symbol = symbol; }
  void switchCurrency(QWidget*, core::CurrencyType) override {}

  int configChanges = 0;
  void onConfigChanged(ccview::CCCardConfig config) override {
    ++configChanges;
    BaseCardViewModel::onConfigChanged(std::move(config));
  }
};

class TestBaseCard final : public BaseCard<TestCardViewModel> {
public:
  using BaseCard::BaseCard;

  QWidget* buildTitleBar(QWidget* parent) override {
    CCCardTitleBar::Options options;
    options.titleBuilder = [](QWidget* bar) { return new QLabel(QStringLiteral("Test"), bar); };
    options.refresh = [vm = &viewModel()]() -> QCoro::Task<void> {
      QCoro::Task<void> refreshing = vm->refresh();
      co_await std::move(refreshing);
    };
    bar = new CCCardTitleBar(viewModel(), std::move(options), parent);
    return bar;
  }
  QWidget* buildContent(QWidget* parent) override {
    content = new QWidget(parent);
    return content;
  }
  ccview::CCLinkTypes publishTypes() const override { return {ccview::CCLinkEventType::symbol}; }
  ccview::CCLinkTypes listenTypes() const override { return {ccview::CCLinkEventType::symbol}; }
  std::shared_ptr<const ccview::CCLinkEvent> currentEvent(ccview::CCLinkEventType type) const override {
    const QString& symbol = viewModel().data().symbol;
    if (type != ccview::CCLinkEventType::symbol || symbol.isEmpty()) return nullptr;
    return std::make_shared<ccview::CCLinkSymbolEvent>(symbol);
  }
  void onEvent(const ccview::CCLinkEvent& event) override {
    if (const auto* s = dynamic_cast<const ccview::CCLinkSymbolEvent*>(&event)) received.push_back(s->symbol);
  }

  CCCardTitleBar* bar = nullptr;
  QWidget* content = nullptr;
  QStringList received;
};

// Registers the test card type; the card made last is kept in `peer`.
inline void registerTestPeer(std::shared_ptr<TestBaseCard>& peer) {
  ccview::CCCardInfo info;
  info.type = kBaseTestType;
  info.cardBuilder = [&peer](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
    peer = std::make_shared<TestBaseCard>(config, std::make_shared<TestCardViewModel>(config));
    return peer;
  };
  ccview::CCCardManager::shared().register_(info);
}

inline ccview::CCCardConfig baseTestConfig(const QString& id, QRectF rect, int zIndex, int group = 0,
                                           QString symbol = {}) {
  ccview::CCCardConfig c;
  c.id = id;
  c.type = kBaseTestType;
  c.x = rect.x();
  c.y = rect.y();
  c.width = rect.width();
  c.height = rect.height();
  c.minWidth = 150;
  c.minHeight = 100;
  c.zIndex = zIndex;
  c.groupId = group;
  c.data = std::make_unique<SymbolData>(std::move(symbol));
  return c;
}

// The page's side of closing a card: removes it from the canvas.
class PageRemover final : public CardRemover {
public:
  bool removeCCViewConfig(const QString& cardId) override {
    ++calls;
    const auto ctr = controller.lock();
    return ctr && ctr->remove(cardId);
  }
  std::weak_ptr<ccview::CCCardController> controller;
  int calls = 0;
};

class CardFixture : public overlay::test::OverlayFixture {
public:
  explicit CardFixture(QSize size = QSize(1000, 700)) : OverlayFixture(size) {
    ccview::CCCardInfo info;
    info.type = kBaseTestType;
    info.cardBuilder = [this](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
      auto vm = std::make_shared<TestCardViewModel>(config);
      auto card = std::make_shared<TestBaseCard>(config, vm);
      built.push_back(card);
      return card;
    };
    info.dataBuilder = [](const Json& json) -> std::unique_ptr<ccview::CCCardData> {
      return std::make_unique<SymbolData>(ccview::convert::asString(json, "assetId"));
    };
    ccview::CCCardManager::shared().register_(info);
    state::ProviderScope::of(page).provide<CardRemover>(&remover);
  }
  ~CardFixture() {
    delete canvas;
    ccview::CCCardInfo info;
    info.type = kBaseTestType;
    ccview::CCCardManager::shared().register_(info);
  }

  void makeCanvas(std::vector<ccview::CCCardConfig> configs, ccview::CCLayoutConfig layout = {}) {
    controller = std::make_shared<ccview::CCCardController>(std::move(configs), layout);
    remover.controller = controller;
    canvas = new ccview::CCLayout(controller, QColor(Qt::gray), QColor(Qt::blue), page);
    canvas->setGeometry(page->rect());
    canvas->show();
    settle();
  }
  static void settle() {
    qorvi::test::drainEvents(4);
    flush();
  }
  TestBaseCard* card(const QString& id) const {
    for (auto it = built.rbegin(); it != built.rend(); ++it) {
      if ((*it)->config().id == id) return it->get();
    }
    return nullptr;
  }
  // The centre of a widget, in the window.
  QPoint centreOf(const QWidget* w) const { return w->mapTo(&host, w->rect().center()); }

  PageRemover remover;
  std::shared_ptr<ccview::CCCardController> controller;
  ccview::CCLayout* canvas = nullptr;
  std::vector<std::shared_ptr<TestBaseCard>> built;
};

}  // namespace qorvi::module::custom::test
