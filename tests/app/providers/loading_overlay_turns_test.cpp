#include "app/providers/loading_overlay_turns.h"

#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

TEST(EasyLoadingTrunsProvider, NotifiesOnlyWhenTheTurnsChange) {
  EasyLoadingTrunsProvider turns;
  int notified = 0;
  QObject context;
  turns.listen(&context, [&] { ++notified; });
  turns.setQuarterTurns(0);
  EXPECT_EQ(notified, 0);
  turns.setQuarterTurns(1);
  turns.setQuarterTurns(1);
  EXPECT_EQ(turns.quarterTurns(), 1);
  EXPECT_EQ(notified, 1);
  turns.setQuarterTurns(0);
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(&EasyLoadingTrunsProvider::instance(), &EasyLoadingTrunsProvider::instance());
}

}  // namespace
}  // namespace qorvi::providers
