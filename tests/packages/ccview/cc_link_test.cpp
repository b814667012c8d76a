// The link hub of a canvas: delivery in registration order, replay to a card
// that joins, seeding by a card's own state, forgetting when a group empties,
// listeners that leave or die while an event is delivered, and prices that
// must not outlive the security they were clicked for.
#include "ccview/cc_card.h"
#include "ccview/cc_link_manager.h"

#include <QObject>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace qorvi::ccview {
namespace {

using Type = CCLinkEventType;

// A card's link roles, with what it received.
class Linker final : public CCLinkListener, public CCLinkPublisher {
public:
  explicit Linker(QString symbol = {}, CCLinkTypes listens = {Type::symbol}, CCLinkTypes publishes = {Type::symbol})
      : symbol(std::move(symbol)), listens(listens), publishes(publishes) {}

  CCLinkTypes listenTypes() const override { return listens; }
  CCLinkTypes publishTypes() const override { return publishes; }
  std::shared_ptr<const CCLinkEvent> currentEvent(CCLinkEventType type) const override {
    if (type != Type::symbol || symbol.isEmpty()) return nullptr;
    return std::make_shared<CCLinkSymbolEvent>(symbol);
  }
  void onEvent(const CCLinkEvent& event) override {
    if (const auto* s = dynamic_cast<const CCLinkSymbolEvent*>(&event)) {
      received.push_back(s->symbol);
    } else if (const auto* p = dynamic_cast<const CCLinkStockPriceEvent*>(&event)) {
      received.push_back(QString::number(p->price));
    }
    if (action) action();
  }
  QObject* linkLifetime() const override { return lifetime.get(); }

  QString symbol;
  CCLinkTypes listens;
  CCLinkTypes publishes;
  QStringList received;
  std::function<void()> action;
  std::unique_ptr<QObject> lifetime;
};

std::shared_ptr<const CCLinkEvent> symbolEvent(const char* s) {
  return std::make_shared<CCLinkSymbolEvent>(QString::fromLatin1(s));
}
std::shared_ptr<const CCLinkEvent> priceEvent(double p, const char* s = "1.hk") {
  return std::make_shared<CCLinkStockPriceEvent>(p, QString::fromLatin1(s));
}

// initPublish, then addLinkListener: what a card does when it joins.
void join(CCLinkManager& hub, int group, Linker& l) {
  hub.initPublish(group, l);
  (void)hub.addLinkListener(group, l);
}

TEST(CCLinkHub, GroupZeroAndBelowLinkNothing) {
  CCLinkManager hub;
  Linker a(QStringLiteral("A"));
  for (int group : {0, -1}) {
    EXPECT_FALSE(hub.addLinkListener(group, a));
    hub.publish(group, symbolEvent("S"));
    hub.removeLinkListener(group, a);
    EXPECT_EQ(hub.listenerCount(group), 0u);
    EXPECT_EQ(hub.lastEvent(group, Type::symbol), nullptr);
  }
  EXPECT_TRUE(a.received.isEmpty());
}

TEST(CCLinkHub, DeliversInOrderAndRemembers) {
  CCLinkManager hub;
  std::vector<QString> order;
  Linker a, b, priceOnly(QString(), {Type::stockPrice}, {});
  a.action = [&] { order.push_back(QStringLiteral("a")); };
  b.action = [&] { order.push_back(QStringLiteral("b")); };
  (void)hub.addLinkListener(1, a);
  (void)hub.addLinkListener(1, b);
  (void)hub.addLinkListener(1, priceOnly);
  hub.publish(1, symbolEvent("S"));
  EXPECT_EQ(order, (std::vector<QString>{"a", "b"}));
  EXPECT_TRUE(priceOnly.received.isEmpty());
  hub.publish(1, priceEvent(3.5));
  EXPECT_EQ(priceOnly.received, QStringList{"3.5"});
  EXPECT_NE(hub.lastEvent(1, Type::symbol), nullptr);
  EXPECT_NE(hub.lastEvent(1, Type::stockPrice), nullptr);
}

TEST(CCLinkHub, JoiningReplaysOnceBeforeReturningAndSeedsOnlyAnEmptyGroup) {
  struct Case {
    const char* name;
    std::function<void(CCLinkManager&, Linker&, Linker&, Linker&)> run;
  };
  const std::vector<Case> cases = {
      {"replay once before addLinkListener returns",
       [](CCLinkManager& hub, Linker& a, Linker& b, Linker&) {
         hub.publish(1, symbolEvent("S"));
         (void)hub.addLinkListener(1, a);
         EXPECT_EQ(a.received, QStringList{"S"});
         (void)b;
       }},
      {"a price-only listener gets no symbol replay",
       [](CCLinkManager& hub, Linker&, Linker&, Linker& priceOnly) {
         hub.publish(1, symbolEvent("S"));
         (void)hub.addLinkListener(1, priceOnly);
         EXPECT_TRUE(priceOnly.received.isEmpty());
       }},
      {"the first card seeds, the second takes the group's symbol",
       [](CCLinkManager& hub, Linker& a, Linker& b, Linker&) {
         join(hub, 3, a);  // shows S
         join(hub, 3, b);  // shows T
         EXPECT_EQ(a.received, QStringList{"S"});
         EXPECT_EQ(b.received, QStringList{"S"});
         EXPECT_EQ(static_cast<const CCLinkSymbolEvent&>(*hub.lastEvent(3, Type::symbol)).symbol, "S");
       }},
      {"the last listener leaving forgets",
       [](CCLinkManager& hub, Linker& a, Linker& b, Linker&) {
         join(hub, 5, a);
         join(hub, 5, b);
         hub.removeLinkListener(5, a);
         EXPECT_NE(hub.lastEvent(5, Type::symbol), nullptr);
         hub.removeLinkListener(5, b);
         EXPECT_EQ(hub.lastEvent(5, Type::symbol), nullptr);
         b.received.clear();
         join(hub, 5, b);  // seeds with its own T
         EXPECT_EQ(b.received, QStringList{"T"});
       }},
      {"re-picking the same group reseeds and replays",
       [](CCLinkManager& hub, Linker& a, Linker&, Linker&) {
         join(hub, 2, a);
         a.received.clear();
         hub.removeLinkListener(2, a);
         join(hub, 2, a);
         EXPECT_EQ(a.received, QStringList{"S"});
         EXPECT_EQ(hub.listenerCount(2), 1u);
       }},
      {"a card that publishes nothing never seeds",
       [](CCLinkManager& hub, Linker&, Linker&, Linker&) {
         Linker quiet(QStringLiteral("Q"), {Type::symbol}, EventPublishProvider::publishTypes());
         join(hub, 4, quiet);
         EXPECT_EQ(hub.lastEvent(4, Type::symbol), nullptr);
         EXPECT_TRUE(quiet.received.isEmpty());
       }},
      {"a symbol forgets the price clicked for the previous security",
       [](CCLinkManager& hub, Linker& a, Linker&, Linker& priceOnly) {
         join(hub, 6, a);
         hub.publish(6, priceEvent(320.2, "00700.hk"));
         hub.publish(6, symbolEvent("09988.hk"));
         (void)hub.addLinkListener(6, priceOnly);
         EXPECT_TRUE(priceOnly.received.isEmpty());
         hub.publish(6, priceEvent(81.5, "09988.hk"));
         Linker later(QString(), {Type::stockPrice}, {});
         (void)hub.addLinkListener(6, later);
         EXPECT_EQ(later.received, QStringList{"81.5"});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCLinkManager hub;
    Linker a(QStringLiteral("S")), b(QStringLiteral("T")), priceOnly(QString(), {Type::stockPrice}, {});
    c.run(hub, a, b, priceOnly);
  }
}

TEST(CCLinkHub, ListenersThatLeaveOrDieDuringADeliveryAreSkipped) {
  CCLinkManager hub;
  Linker first, second, third;
  second.lifetime = std::make_unique<QObject>();
  third.lifetime = std::make_unique<QObject>();
  // The first takes the second out of the group; the third's card is destroyed
  // by the first as well (its lifetime object goes, the hub is not told).
  first.action = [&] {
    hub.removeLinkListener(1, second);
    third.lifetime.reset();
  };
  (void)hub.addLinkListener(1, first);
  (void)hub.addLinkListener(1, second);
  (void)hub.addLinkListener(1, third);
  hub.publish(1, symbolEvent("S"));
  EXPECT_EQ(first.received, QStringList{"S"});
  EXPECT_TRUE(second.received.isEmpty());
  EXPECT_TRUE(third.received.isEmpty());
  EXPECT_EQ(hub.listenerCount(1), 1u);

  // A listener that changes groups inside its own event.
  Linker mover;
  (void)hub.addLinkListener(1, mover);
  mover.action = [&] {
    hub.removeLinkListener(1, mover);
    (void)hub.addLinkListener(2, mover);
  };
  hub.publish(1, symbolEvent("T"));
  EXPECT_EQ(mover.received, (QStringList{"S", "T"}));  // the replay, then the event
  EXPECT_EQ(hub.listenerCount(2), 1u);

  // Forgetting a listener takes it out of every group.
  hub.forget(mover);
  EXPECT_EQ(hub.listenerCount(2), 0u);
  EXPECT_EQ(hub.lastEvent(2, Type::symbol), nullptr);
}

}  // namespace
}  // namespace qorvi::ccview
