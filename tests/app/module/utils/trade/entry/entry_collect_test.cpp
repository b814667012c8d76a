// The trade module's service entries: the catalogue's titles, glyphs and
// colours by locale, the popup's groups, and what a tap does with and
// without a signed-in trading account.
#include "app/module/utils/trade/entry/entry_collect.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "navigator/navigator.h"
#include "support/test_support.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using providers::AccountManager;

// The routes the entries reach, each recording the path it was asked for.
class Recorder final : public controller::Module {
public:
  Recorder(QStringList& asked, std::initializer_list<const char*> functions, std::initializer_list<const char*> pages) {
    for (const char* f : functions) {
      const QString path = QString::fromLatin1(f);
      defineFunction(path, [&asked, path](QVariantMap arguments) -> QCoro::Task<QVariant> {
        asked << path + (arguments.isEmpty() ? QString() : QStringLiteral(" ") + QStringList(arguments.keys()).join(u','));
        co_return QVariant();
      });
    }
    for (const char* p : pages) {
      const QString path = QString::fromLatin1(p);
      define(path, [&asked, path](QWidget* parent, const controller::RouteArguments&) {
        asked << path;
        return new QWidget(parent);
      });
    }
  }
};

class EntryCollectTest : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    AccountManager::shared().resetForTesting();
    modules->define(QStringLiteral("/main2"),
                    std::make_shared<Recorder>(asked, std::initializer_list<const char*>{"/trade_exchange_rate", "/trade_order_list"},
                                               std::initializer_list<const char*>{"/account_rollover"}));
    controller::AppController& app = controller::AppController::init({}, {}, nullptr, modules, key);
    navigator.setRouteFactory(app.generator());
    (void)navigator.pushNamed(QStringLiteral("/"));
    saved = AccountManager::hooks();
    AccountManager::hooks().showModalTradeLogin = [this](QWidget*, providers::AccountPtr) -> QCoro::Task<bool> {
      ++loginsAsked;
      co_return true;  // closed without signing in
    };
  }
  void TearDown() override {
    AccountManager::hooks() = saved;
    controller::AppController::resetInstance();
    AccountManager::shared().resetForTesting();
  }
  static void account(bool signedIn) {
    auto a = std::make_shared<providers::Account>();
    a->accountNo = QStringLiteral("80000001");
    a->lastLoginTime = qorvi::test::now().toLocalTime();
    if (signedIn) a->updateSession(*a->lastLoginTime, QStringLiteral("s"));
    AccountManager::shared().updateAccountList({a});
    AccountManager::shared().updateCurrentAccount(a);
  }

  navigator::NavigatorKey key;
  std::shared_ptr<controller::Modules> modules = std::make_shared<controller::Modules>();
  navigator::Navigator navigator{&key};
  QStringList asked;
  int loginsAsked = 0;
  AccountManager::Hooks saved;
  QWidget context;
};

TEST_F(EntryCollectTest, TitlesGlyphsAndColoursTheGroupsInOrderAndTitlesReadPerLocale) {
  struct Row {
    EntryItem (*get)();
    const char* title;
    char32_t glyph;
    quint32 rgb;
  };
  const Row rows[] = {{&EntryCollect::ksjy, "快速交易", 0xE62D, 0xD2A257},  {&EntryCollect::xgzx, "新股中心", 0xE672, 0xEF6666},
                      {&EntryCollect::jrdd, "今日订单", 0xE669, 0x7594D0},  {&EntryCollect::lsdd, "历史订单", 0xE66C, 0x00C0CC},
                      {&EntryCollect::ccjl, "转仓记录", 0xE687, 0xB884E6},  {&EntryCollect::apjy, "暗盘交易", 0xE69D, 0xA18A8A},
                      {&EntryCollect::tck, "提存款", 0xE685, 0xEF6666},     {&EntryCollect::edda, "eDDA", 0xE684, 0x5A86DC},
                      {&EntryCollect::crjjl, "出入金记录", 0xE66A, 0xF1922E}, {&EntryCollect::ckhl, "参考汇率", 0xE667, 0x00C0CC},
                      {&EntryCollect::grzl, "个人资料", 0xE686, 0x5A86DC},  {&EntryCollect::crpq, "风险测评", 0xE69B, 0xF1922E},
                      {&EntryCollect::wdjd, "我的结单", 0xE671, 0x69C276},  {&EntryCollect::zhsz, "账户设置", 0xE674, 0xA18A8A},
                      {&EntryCollect::tcdl, "退出登录", 0xE673, 0xEF6666}};
  for (const Row& r : rows) {
    const EntryItem e = r.get();
    EXPECT_EQ(e.title, QString::fromUtf8(r.title));
    ASSERT_TRUE(e.icon && e.color) << r.title;
    EXPECT_EQ(*e.icon, r.glyph) << r.title;
    EXPECT_EQ(e.color->rgb() & 0xFFFFFF, r.rgb) << r.title;
    EXPECT_TRUE(e.onTap) << r.title;
  }
  const EntryItem more = EntryCollect::gdgn();
  EXPECT_EQ(more.title, QStringLiteral("更多"));
  EXPECT_FALSE(more.icon || more.color);

  const auto groups = EntryCollect::entriesPopupMap();
  ASSERT_EQ(groups.size(), 3u);
  QStringList titles;
  for (const auto& [group, entries] : groups) {
    QStringList names;
    for (const EntryItem& e : entries) names << e.title;
    titles << group + u':' + names.join(u',');
  }
  EXPECT_EQ(titles, (QStringList{"股票:快速交易,新股中心,今日订单,历史订单,转仓记录,暗盘交易", "资金:提存款,eDDA,出入金记录,参考汇率",
                                 "账户:个人资料,风险测评,我的结单,账户设置,退出登录"}));
  // Every read looks the title up again.
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  EXPECT_NE(EntryCollect::lsdd().title, QStringLiteral("历史订单"));
  EXPECT_NE(EntryCollect::entriesPopupMap()[1].first, QStringLiteral("资金"));
}

TEST_F(EntryCollectTest, ExchangeRatesNeedNoAccountRolloversAskTheTradeLoginFirst) {
  EntryCollect::ckhl().onTap(&context);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return asked.size() == 1; }, 3000));
  EXPECT_EQ(asked, (QStringList{"/trade_exchange_rate"}));
  EXPECT_EQ(loginsAsked, 0);

  account(false);
  EntryCollect::ccjl().onTap(&context);
  qorvi::test::drainEvents();
  EXPECT_EQ(loginsAsked, 1);
  EXPECT_EQ(asked.size(), 1) << "the login closed without signing in: nothing opens";

  // Signed in: the entry runs at once, no login asked.
  account(true);
  EntryCollect::ccjl().onTap(&context);
  EntryCollect::jrdd().onTap(&context);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return asked.size() == 3; }, 3000));
  EXPECT_EQ(asked.mid(1), (QStringList{"/account_rollover", "/trade_order_list"}));
  EXPECT_EQ(loginsAsked, 1);
}

TEST_F(EntryCollectTest, AccountSettingsAndLogOutWithoutASignedInAccountOnlyToast) {
  account(false);
  EntryCollect::zhsz().onTap(&context);
  EntryCollect::tcdl().onTap(&context);
  qorvi::test::drainEvents();
  EXPECT_EQ(loginsAsked, 0) << "these two never prompt";
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(navigator.routes().size(), 1u);
}

TEST_F(EntryCollectTest, MoreOpensTheInstalledPopup) {
  QWidget* openedFor = nullptr;
  EntryCollect::setMoreOpener([&](QWidget* c) { openedFor = c; });
  EntryCollect::gdgn().onTap(&context);
  EXPECT_EQ(openedFor, &context);
  EntryCollect::setMoreOpener({});
  EntryCollect::gdgn().onTap(&context);  // nothing installed: logged only
}

}  // namespace
}  // namespace qorvi::module::trade
