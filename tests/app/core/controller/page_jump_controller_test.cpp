#include "app/core/controller/page_jump_controller.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::controller {
namespace {

QString kindOf(const PageEventPtr& e) {
  if (e->as<EmptyPageEvent>()) return "empty";
  if (auto* w = e->as<WarrantPageEvent>()) return "warrant " + w->symbol();
  if (e->as<FundQuotePageEvent>()) return "fund";
  return "page";
}

TEST(PageJumpController, ReplaysTheCurrentEventAndDeliversLater) {
  PageJumpController channel;
  QStringList first;
  auto a = channel.addEventListener([&](const PageEventPtr& e) { first << kindOf(e); });
  EXPECT_EQ(first, QStringList{"page"});  // the initial event

  channel.publishEvent(std::make_shared<WarrantPageEvent>(QStringLiteral("00700.hk")));
  EXPECT_EQ(first.size(), 1);  // not at once
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return first.size() == 2; }));
  EXPECT_EQ(first.last(), "warrant 00700.hk");

  // A listener that comes after the jump, before anyone cleared it, hears it first.
  QStringList late;
  auto b = channel.addEventListener([&](const PageEventPtr& e) { late << kindOf(e); });
  EXPECT_EQ(late, QStringList{"warrant 00700.hk"});

  // Clearing twice in a row publishes one empty event.
  channel.clearPageEvent();
  channel.clearPageEvent();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return late.size() == 2; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(late, (QStringList{"warrant 00700.hk", "empty"}));
  EXPECT_EQ(first.last(), "empty");

  QStringList after;
  auto c = channel.addEventListener([&](const PageEventPtr& e) { after << kindOf(e); });
  EXPECT_EQ(after, QStringList{"empty"});

  Json filter = {{"boardCode", 3}, {"fundCompanies", {"A"}}};
  channel.publishEvent(std::make_shared<FundQuotePageEvent>(filter));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return after.size() == 2; }));
  EXPECT_EQ(channel.current()->as<FundQuotePageEvent>()->parameters(), filter);
}

}  // namespace
}  // namespace qorvi::controller
