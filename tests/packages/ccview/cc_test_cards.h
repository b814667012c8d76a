// Test card types for the layout engine: "test_card" with a symbol in its
// data, content that paints one colour and counts the presses that reach it,
// and switches for what it publishes, listens to and does on an event.
#pragma once

#include "ccview/cc_card.h"
#include "ccview/cc_card_data.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_convert.h"
#include "ccview/cc_link_manager.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qorvi::ccview::test {

inline const QString kTestType = QStringLiteral("test_card");

class TestData final : public CCCardData {
public:
  TestData() = default;
  explicit TestData(QString symbol) : symbol(std::move(symbol)) {}

  static std::unique_ptr<TestData> fromJson(const Json& json) {
    if (json.contains("explode")) throw std::runtime_error("unreadable test data");
    return std::make_unique<TestData>(convert::asString(json, "symbol"));
  }
  std::unique_ptr<CCCardData> copy() const override { return std::make_unique<TestData>(symbol); }
  Json toJson() const override { return Json{{"symbol", symbol.toStdString()}}; }
  bool equals(const CCCardData& other) const override {
    const auto* o = dynamic_cast<const TestData*>(&other);
    return o && o->symbol == symbol;
  }
  std::size_t hash() const override { return qHash(symbol); }

  QString symbol;
};

// A body of one colour that counts the presses reaching it.
class TestBody final : public QWidget {
public:
  TestBody(QColor color, QWidget* parent) : QWidget(parent), color(std::move(color)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  QColor color;
  int presses = 0;
  int paints = 0;

protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    QPainter(this).fillRect(rect(), color);
  }
  void mousePressEvent(QMouseEvent* e) override {
    ++presses;
    e->accept();
  }
};

struct TestCardLog {
  int inits = 0;
  int disposes = 0;
  int configChanges = 0;
  std::vector<std::shared_ptr<const CCLinkEvent>> events;
};

class TestCard final : public CCCard {
public:
  TestCard(const CCCardConfig& config, std::shared_ptr<TestCardLog> log) : CCCard(config), log(std::move(log)) {}

  QWidget* buildTitleBar(QWidget* parent) override {
    auto* bar = new QWidget(parent);
    bar->setFixedHeight(32);
    return bar;
  }
  QWidget* buildContent(QWidget* parent) override {
    body = new TestBody(color, parent);
    return body;
  }
  void init(QWidget*) override { ++log->inits; }
  void dispose() override { ++log->disposes; }
  void onConfigChanged(const CCCardConfig& config) override {
    ++log->configChanges;
    CCCard::onConfigChanged(config);
  }
  CCLinkTypes publishTypes() const override { return publishes; }
  CCLinkTypes listenTypes() const override { return listens; }
  std::shared_ptr<const CCLinkEvent> currentEvent(CCLinkEventType type) const override {
    const auto* data = config().dataAs<TestData>();
    if (type != CCLinkEventType::symbol || !data || data->symbol.isEmpty()) return nullptr;
    return std::make_shared<CCLinkSymbolEvent>(data->symbol);
  }
  void onEvent(const CCLinkEvent& event) override {
    log->events.push_back(event.type() == CCLinkEventType::stockPrice
                              ? std::shared_ptr<const CCLinkEvent>(std::make_shared<CCLinkStockPriceEvent>(
                                    static_cast<const CCLinkStockPriceEvent&>(event)))
                              : std::make_shared<CCLinkSymbolEvent>(static_cast<const CCLinkSymbolEvent&>(event)));
    if (onEventAction) onEventAction(event);
  }

  std::shared_ptr<TestCardLog> log;
  CCLinkTypes publishes{CCLinkEventType::symbol};
  CCLinkTypes listens{CCLinkEventType::symbol};
  std::function<void(const CCLinkEvent&)> onEventAction;
  QColor color{Qt::gray};
  TestBody* body = nullptr;
};

// Registers "test_card"; every card it builds is kept (by id) with its log.
struct TestCards {
  std::vector<std::shared_ptr<TestCard>> built;
  std::function<void(TestCard&)> prepare;

  TestCards() {
    CCCardInfo info;
    info.type = kTestType;
    info.cardBuilder = [this](const CCCardConfig& config) -> std::shared_ptr<CCCard> {
      auto card = std::make_shared<TestCard>(config, std::make_shared<TestCardLog>());
      if (prepare) prepare(*card);
      built.push_back(card);
      return card;
    };
    info.dataBuilder = [](const Json& json) -> std::unique_ptr<CCCardData> { return TestData::fromJson(json); };
    info.defaultConfigBuilder = [](double x, double y, int zIndex) {
      CCCardConfig config;
      config.id = QStringLiteral("test_card_1700000000000");
      config.type = kTestType;
      config.x = x;
      config.y = y;
      config.zIndex = zIndex;
      config.width = 200;
      config.height = 150;
      config.minWidth = 100;
      config.minHeight = 80;
      config.data = std::make_unique<TestData>();
      return config;
    };
    CCCardManager::shared().register_(info);
  }
  ~TestCards() {
    CCCardInfo info;
    info.type = kTestType;
    info.dataBuilder = [](const Json& json) -> std::unique_ptr<CCCardData> { return TestData::fromJson(json); };
    CCCardManager::shared().register_(info);
  }

  [[nodiscard]] TestCard* card(const QString& id) const {
    for (auto it = built.rbegin(); it != built.rend(); ++it) {
      if ((*it)->config().id == id) return it->get();
    }
    return nullptr;
  }
};

inline CCCardConfig testConfig(const QString& id, QRectF rect, int zIndex, int group = 0, QString symbol = {}) {
  CCCardConfig c;
  c.id = id;
  c.type = kTestType;
  c.x = rect.x();
  c.y = rect.y();
  c.width = rect.width();
  c.height = rect.height();
  c.minWidth = 100;
  c.minHeight = 80;
  c.zIndex = zIndex;
  c.groupId = group;
  c.data = std::make_unique<TestData>(std::move(symbol));
  return c;
}

}  // namespace qorvi::ccview::test
