// The notice window's parts in this engine: the height a text needs, the
// window description from its start arguments, the update method and whom it
// accepts, the revoke manager's answers, and the page painted in both themes.
#include "app/module/utils/tables/system_notice/system_notice_method_group.h"
#include "app/module/utils/tables/system_notice/system_notice_page.h"
#include "app/module/utils/tables/system_notice/system_notice_revoke_manager.h"
#include "app/module/utils/tables/system_notice/system_notice_view_model.h"
#include "app/module/utils/tables/system_notice/system_notice_window.h"
#include "app/module/utils/tables/system_notice/system_notice_window_info.h"

#include "app/core/utils/text_utils.h"
#include "app/core/window/window_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

TEST(SystemNotice, WindowHeightFollowsTheTextFrom204) {
  EXPECT_EQ(SystemNoticeViewModel::windowHeight(QString()), 204);
  EXPECT_EQ(SystemNoticeViewModel::windowHeight(QStringLiteral("短通知")), 204);
  const QString longText = QString(400, QChar(u'字'));
  const int tall = SystemNoticeViewModel::windowHeight(longText);
  EXPECT_GT(tall, 204);
  EXPECT_EQ(tall, static_cast<int>(std::ceil(core::TextUtils::textHeight(longText))) + 140);
  // Every line break is a line.
  EXPECT_EQ(SystemNoticeViewModel::windowHeight(QStringLiteral("1\n2\n3\n4")), 208);  // 4 x 16.8 + 140, rounded up
  const window::WindowOptions options = SystemNoticeWindow::windowOptions(longText);
  EXPECT_EQ(options.size, QSize(400, tall));
  EXPECT_EQ(options.minimumSize, QSize(400, tall));
  EXPECT_EQ(options.resizable, false);
  EXPECT_TRUE(options.center);
}

TEST(SystemNotice, WindowInfoReadsItsStartArgumentsTolerantly) {
  const SystemNoticeWindowInfo plain(Json{{"type", "system_notice"}, {"title", "维护"}, {"content", "<b>周六</b>"}});
  EXPECT_EQ(plain.type(), "system_notice");
  EXPECT_EQ(plain.title(nullptr), "维护");
  EXPECT_EQ(plain.content(), "<b>周六</b>");
  const SystemNoticeWindowInfo missing(Json{{"type", "system_notice"}, {"title", Json::array()}});
  EXPECT_EQ(missing.title(nullptr), "");
  EXPECT_EQ(missing.content(), "");

  SystemNoticeWindowInfo info(Json::object());
  int notified = 0;
  QObject::connect(&info, &state::ChangeNotifier::changed, [&] { ++notified; });
  info.updateTitle(QStringLiteral("新公告"));
  EXPECT_EQ(info.title(nullptr), "新公告");
  EXPECT_EQ(notified, 1);
  const window::MethodGroupTable groups = info.methodGroups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups.begin()->first, "systemNotice");
  SystemNoticeWindowInfo::registerWindow();
  EXPECT_TRUE(window::WindowManager::instance().isRegistered(QStringLiteral("system_notice")));
}

TEST(SystemNotice, UpdateMethodTakesTheMainWindowsNoticeOnly) {
  SystemNoticeViewModel& model = SystemNoticeViewModel::instance();
  model.setContent(QStringLiteral("第一条"));
  SystemNoticeMethodGroup group;
  int notified = 0;
  QObject::connect(&model, &state::ChangeNotifier::changed, [&] { ++notified; });
  const Json update{{"title", "第二条标题"}, {"content", "第二条"}};
  EXPECT_TRUE(async::blockingWait(group.onCall(7, QStringLiteral("system_notice_update"), update)).is_null());
  EXPECT_EQ(model.content(), "第一条") << "another sub-window";
  EXPECT_TRUE(async::blockingWait(group.onCall(0, QStringLiteral("other"), update)).is_null());
  EXPECT_EQ(model.content(), "第一条");
  EXPECT_TRUE(async::blockingWait(group.onCall(0, QStringLiteral("system_notice_update"), update)).is_null());
  EXPECT_EQ(model.content(), "第二条");
  EXPECT_EQ(notified, 1);
}

TEST(SystemNotice, RevokeClosesOnlyForTheCurrentId) {
  SystemNoticeRevokeManager& revoke = SystemNoticeRevokeManager::instance();
  revoke.setCurrentId(QStringLiteral("n1"));
  EXPECT_FALSE(async::blockingWait(revoke.checkAndClose({QStringLiteral("n2")})));
  EXPECT_FALSE(async::blockingWait(revoke.checkAndClose({})));
  EXPECT_EQ(revoke.currentId(), QStringLiteral("n1"));
  EXPECT_TRUE(async::blockingWait(revoke.checkAndClose({QStringLiteral("n0"), QStringLiteral("n1")})));
  EXPECT_FALSE(revoke.currentId().has_value());
  EXPECT_FALSE(async::blockingWait(revoke.checkAndClose({QStringLiteral("n1")}))) << "already closed";
  revoke.setCurrentId(QString());
  EXPECT_FALSE(async::blockingWait(revoke.checkAndClose({QString()}))) << "an empty id is none";
}

// Painted: the text in the main text colour, the button filled with the
// primary colour at the bottom right, its text white.
TEST(SystemNotice, PagePaintsTextAndButtonInBothThemes) {
  SystemNoticeViewModel& model = SystemNoticeViewModel::instance();
  model.setContent(QStringLiteral("本周六 02:00–06:00 系统维护，期间暂停交易与资金存取服务。"));
  SystemNoticePage page(model);
  page.resize(400, 204 - 36);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
  };
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme::AppTheme::instance().setThemeType(*type);
    test::drainEvents();
    const theme::SystemNoticeStyle& s = theme::AppTheme::instance().styles().systemNotice;
    const QImage image = page.grab().toImage();
    const QRect button = page.button()->geometry();
    EXPECT_EQ(button.size(), QSize(100, 32));
    EXPECT_EQ(button.right(), 400 - 32 - 1);
    EXPECT_EQ(button.bottom(), page.height() - 24 - 1);
    EXPECT_TRUE(near(image.pixelColor(button.left() + 6, button.top() + 4), s.buttonBg));
    int white = 0;
    int text = 0;
    for (int y = button.top(); y <= button.bottom(); ++y) {
      for (int x = button.left(); x <= button.right(); ++x) white += near(image.pixelColor(x, y), Qt::white) ? 1 : 0;
    }
    const QRect block = page.textView()->geometry().translated(page.textView()->parentWidget()->mapTo(&page, QPoint()));
    EXPECT_EQ(block.left(), 32);
    EXPECT_EQ(block.top(), 24);
    for (int y = block.top(); y < block.top() + 17; ++y) {
      for (int x = block.left(); x < block.right(); ++x) text += near(image.pixelColor(x, y), s.textFg) ? 1 : 0;
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(text, 20);
  }
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module
