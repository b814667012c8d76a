#include "app_core/view_model/view_model_provider.h"

#include "app_core/view_model/view_model_notifier.h"
#include "support/test_support.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::view_model {
namespace {

class CardViewModel final : public ViewModelNotifier {
public:
  explicit CardViewModel(QString symbol) : symbol(std::move(symbol)) {}
  QString symbol;
};
class UserState final : public ViewModelNotifier {};
struct Theme {
  int fontSize = 12;
};

TEST(ViewModelProvider, OffersEveryEntryToItsContentTheLaterOfOneTypeWinning) {
  auto window = std::make_unique<QWidget>();
  auto outer = std::make_shared<CardViewModel>("700.hk");
  auto inner = std::make_shared<CardViewModel>("AAPL.us");
  UserState user;
  Theme theme;
  int firstFrames = 0;
  QString seen;
  auto* provider = new ViewModelProvider(
      {owned(outer), lent(&user), owned(inner), lent(&theme)},
      [&](QWidget& context) {
        seen = state::read<CardViewModel>(&context).symbol;
        EXPECT_EQ(&state::read<UserState>(&context), &user);
        EXPECT_EQ(state::read<Theme>(&context).fontSize, 12);
        return new QLabel;
      },
      [&](QWidget&) { ++firstFrames; }, window.get());
  EXPECT_EQ(seen, "AAPL.us");
  EXPECT_EQ(&state::read<CardViewModel>(provider->child()), inner.get());

  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  ASSERT_TRUE(test::waitUntil([&] { return firstFrames == 1; }));
  provider->rebuild();
  EXPECT_EQ(provider->buildCount(), 2);

  delete provider;
  EXPECT_TRUE(outer->isDisposed());
  EXPECT_TRUE(inner->isDisposed());
  EXPECT_FALSE(user.isDisposed());
}

}  // namespace
}  // namespace qorvi::view_model
