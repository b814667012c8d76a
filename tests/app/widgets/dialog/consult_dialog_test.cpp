#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/loading/toast_text.h"
#include "app_theme/app_theme.h"
#include "dialog_fixture.h"

#include <QLabel>
#include <QShortcut>

using namespace qorvi::ui;
using qorvi::test::start;

namespace {

class ConsultDialogTest : public qorvi::test::DialogWindowTest {
protected:
  const qorvi::theme::AppTheme& theme = qorvi::theme::AppTheme::instance();

  [[nodiscard]] QWidget* named(const char* name) const { return window.findChild<QWidget*>(QString::fromLatin1(name)); }
};

TEST_F(ConsultDialogTest, EnterRightAfterOpeningChoosesContinue) {
  auto out = start(ConsultDialog::showPCPopTips(home, new QLabel(QStringLiteral("委托已提交")), theme,
                                                QStringLiteral("确认下单"), QStringLiteral("提示")));
  auto* ok = qobject_cast<QORVDialogAction*>(named("tipsOk"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->button()->options().text, QStringLiteral("继续"));
  EXPECT_EQ(ok->button()->options().width, 100);
  ASSERT_TRUE(waitFocus(ok));
  press(Qt::Key_Down);  // arrows do nothing on a button
  EXPECT_TRUE(ok->hasKeyboardFocus());
  press(Qt::Key_Return);
  ASSERT_TRUE(out->done);
  EXPECT_EQ(*out->value, std::optional<bool>(true));
}

TEST_F(ConsultDialogTest, CancelGivesFalseAndEscapeOrTheCloseButtonNothing) {
  auto cancelled = start(ConsultDialog::showPCPopTips(home, nullptr, theme, {}, QStringLiteral("提示")));
  ASSERT_TRUE(waitFocus(named("tipsOk")));
  press(Qt::Key_Tab);
  press(Qt::Key_Return);
  ASSERT_TRUE(cancelled->done);
  EXPECT_EQ(*cancelled->value, std::optional<bool>(false));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  auto escaped = start(ConsultDialog::showPCPopTips(home, nullptr, theme, {}, QStringLiteral("提示")));
  ASSERT_TRUE(waitFocus(named("pcPopTipsDialog")));
  press(Qt::Key_Escape);
  ASSERT_TRUE(escaped->done);
  EXPECT_EQ(*escaped->value, std::nullopt);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  auto closed = start(ConsultDialog::showPCPopTips(home, nullptr, theme, {}, QStringLiteral("提示")));
  QTest::mouseClick(named("tipsClose"), Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return closed->done; }));
  EXPECT_EQ(*closed->value, std::nullopt);
}

TEST_F(ConsultDialogTest, WithoutButtonsThereIsNoButtonRowAndTheIconMovesTheContent) {
  auto* content = new QLabel(QStringLiteral("内容"));
  auto out = start(ConsultDialog::showPCPopTips(home, content, theme, QString(), QStringLiteral("提示"),
                                                {.showCancel = false,
                                                 .showOk = false,
                                                 .tipIconPath = QStringLiteral("assets/images/yichang.svg")}));
  ASSERT_TRUE(waitFocus(named("pcPopTipsDialog")));
  EXPECT_EQ(named("tipsOk"), nullptr);
  EXPECT_EQ(named("tipsCancel"), nullptr);
  EXPECT_EQ(named("tipsTitle"), nullptr);  // an empty title shows no line
  auto* dialog = named("pcPopTipsDialog");
  EXPECT_EQ(content->mapTo(dialog, QPoint(0, 0)).x(), 60);
  press(Qt::Key_Escape);
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return out->done; }));
}

TEST_F(ConsultDialogTest, PopTipsWithoutOkHasOnlyCancelAndTheCloseMarkGivesFalse) {
  auto out = start(ConsultDialog::showPopTips(home, nullptr, theme, QStringLiteral("撤单"), {.showOk = false}));
  EXPECT_NE(named("popTipsCancel"), nullptr);
  EXPECT_EQ(named("popTipsOk"), nullptr);
  QTest::mouseClick(named("tipsCloseMark"), Qt::LeftButton);
  ASSERT_TRUE(out->done);
  EXPECT_EQ(out->value, false);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  auto ok = start(ConsultDialog::showPopTips(home, nullptr, theme, QStringLiteral("撤单")));
  QTest::mouseClick(named("popTipsOk"), Qt::LeftButton);
  ASSERT_TRUE(ok->done);
  EXPECT_EQ(ok->value, true);
}

TEST(RenderItemTest, LongValueWrapsToItsLineLimitThenEllipsis) {
  std::unique_ptr<QWidget> row(ConsultDialog::renderItem(QString(500, QChar(0x503C)), qorvi::theme::AppTheme::instance(),
                                                         QStringLiteral("价格"), {.maxLines = 5}));
  row->resize(400, 300);
  row->show();
  auto* value = row->findChild<ToastText*>(QStringLiteral("renderItemValue"));
  ASSERT_NE(value, nullptr);
  ASSERT_EQ(value->lines().size(), 5);
  EXPECT_TRUE(value->lines().last().endsWith(QChar(0x2026)));
  EXPECT_EQ(value->x(), 74 + 10);
}

class DesktopDialogTest : public qorvi::test::DialogWindowTest {};

TEST_F(DesktopDialogTest, TitledFrameWithTheCloseMarkGivingFalse) {
  auto* page = new QWidget;
  auto out = start(DesktopDialog::show(home, page, QStringLiteral("登录"), 700, 800));
  auto* dialog = window.findChild<DesktopDialog*>();
  ASSERT_NE(dialog, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog->size(), QSize(800, 700));  // height came before width
  ASSERT_NE(dialog->titleBar(), nullptr);
  EXPECT_EQ(page->geometry().top(), 40);  // under the title bar
  // The page finds its frame.
  ASSERT_TRUE(DesktopDialogControl::of(page).has_value());
  EXPECT_EQ(DesktopDialogControl::of(page)->dialog(), dialog);
  QTest::mouseClick(dialog->closeTarget(), Qt::LeftButton);
  ASSERT_TRUE(out->done);
  EXPECT_EQ(*out->value, QVariant(false));
}

TEST_F(DesktopDialogTest, AClickOutsideTheFrameClosesItWithoutAValueAndOneInsideDoesNot) {
  for (const bool closeIcon : {true, false}) {
    auto* page = new QWidget;
    auto out =
        start(DesktopDialog::show(home, page, QStringLiteral("逐笔明细"), 300, 400, {.showCloseIcon = closeIcon}));
    auto* dialog = window.findChild<DesktopDialog*>();
    ASSERT_NE(dialog, nullptr);
    QCoreApplication::processEvents();
    QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // The frame's cut-off corner still belongs to it.
    const QPoint corner = dialog->geometry().topLeft() + QPoint(2, 2);
    QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, Qt::NoModifier, corner);
    EXPECT_FALSE(out->done) << closeIcon;
    QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_TRUE(out->done) << closeIcon;
    EXPECT_FALSE(out->value->isValid()) << closeIcon;
    EXPECT_EQ(routeCount(), 1u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(DesktopDialogTest, UntitledWithoutCloseIconFillsTheFrameAndOnlyItsPageCloses) {
  auto* page = new QWidget;
  auto out = start(DesktopDialog::show(home, page, QString(), 300, 400, {.showCloseIcon = false}));
  auto* dialog = window.findChild<DesktopDialog*>();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog->titleBar(), nullptr);
  EXPECT_EQ(page->geometry(), dialog->rect());
  QTest::mouseClick(dialog->closeTarget(), Qt::LeftButton);
  ASSERT_TRUE(waitFocus(dialog));
  press(Qt::Key_Escape);
  EXPECT_FALSE(out->done);
  DesktopDialogControl::of(page)->pop();
  ASSERT_TRUE(out->done);
  EXPECT_FALSE(out->value->isValid());
}

TEST_F(DesktopDialogTest, EscapeNeverReachesAWindowShortcutOfThePageBehindAFrameOrTips) {
  int pageEscapes = 0;
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), home);
  QObject::connect(shortcut, &QShortcut::activated, [&] { ++pageEscapes; });

  auto fixed = start(DesktopDialog::show(home, new QWidget, QString(), 300, 400, {.showCloseIcon = false}));
  auto* dialog = window.findChild<DesktopDialog*>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitFocus(dialog));
  press(Qt::Key_Escape);
  EXPECT_FALSE(fixed->done);
  EXPECT_EQ(pageEscapes, 0);
  DesktopDialogControl::of(dialog->page())->pop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  auto tips = start(ConsultDialog::showPCPopTips(home, nullptr, qorvi::theme::AppTheme::instance(), {},
                                                 QStringLiteral("提示")));
  ASSERT_TRUE(waitFocus(window.findChild<QWidget*>(QStringLiteral("pcPopTipsDialog"))));
  press(Qt::Key_Escape);
  EXPECT_TRUE(tips->done);
  EXPECT_EQ(pageEscapes, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  press(Qt::Key_Escape);
  EXPECT_EQ(pageEscapes, 1);  // the page's own Escape, with no dialog over it
}

}  // namespace
