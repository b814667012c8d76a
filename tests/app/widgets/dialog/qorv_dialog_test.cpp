#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/layout/macos_close_button.h"
#include "dialog_fixture.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

using namespace qorvi::ui;
using qorvi::test::start;

namespace {

class QORVDialogTest : public qorvi::test::DialogWindowTest {
protected:
  QPointer<QORVDialog> dialog;
  QPointer<QORVDialogAction> main;
  QPointer<QORVDialogAction> other;
  int mainPressed = 0;
  int otherPressed = 0;
  int closed = 0;

  // A dialog with a main action (order 1, focused at start) and another (order 2).
  std::shared_ptr<qorvi::test::Outcome<QVariant>> open(QORVDialogOptions options = {}, bool otherEnabled = true) {
    auto out = start(showDialog(home, [&, options, otherEnabled](QWidget* parent, DialogContext ctx) mutable {
      main = new QORVDialogAction({.text = QStringLiteral("确定"),
                                   .onPressed = [this, ctx] { ++mainPressed; ctx.pop(QStringLiteral("main")); },
                                   .order = 1,
                                   .autofocus = true});
      other = new QORVDialogAction({.type = QORVDialogActionType::cancel,
                                    .text = QStringLiteral("其他"),
                                    .onPressed = [this] { ++otherPressed; },
                                    .enabled = otherEnabled,
                                    .order = 2});
      options.actions = {other, main};
      options.content = options.content.value_or(QStringLiteral("确定要删除吗？"));
      options.onClose = [this] { ++closed; };
      dialog = new QORVDialog(std::move(options), parent);
      return dialog.data();
    }));
    EXPECT_EQ(routeCount(), 2u);
    return out;
  }
};

TEST_F(QORVDialogTest, FocusStartsOnTheMainActionAndTabWalksTheOrderThenTheBuiltInCancel) {
  auto out = open({.type = DialogActionType::ask});
  ASSERT_TRUE(waitFocus(main));
  EXPECT_TRUE(main->hasKeyboardFocus());
  press(Qt::Key_Tab);
  EXPECT_TRUE(other->hasKeyboardFocus());
  press(Qt::Key_Tab);
  ASSERT_NE(dialog->cancelAction(), nullptr);
  EXPECT_TRUE(dialog->cancelAction()->hasKeyboardFocus());
  // The built-in Cancel is leftmost, the callers' actions follow in their order.
  EXPECT_LT(dialog->cancelAction()->x(), other->x());
  EXPECT_LT(other->x(), main->x());
  // Enter on the built-in Cancel closes without a value and tells onClose.
  press(Qt::Key_Return);
  ASSERT_TRUE(out->done);
  EXPECT_FALSE(out->value->isValid());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(routeCount(), 1u);
}

TEST_F(QORVDialogTest, EnterPressesTheFocusedActionAndNothingWhenItIsDisabled) {
  auto out = open({}, /*otherEnabled=*/false);
  ASSERT_TRUE(waitFocus(main));
  press(Qt::Key_Tab);
  ASSERT_TRUE(other->hasKeyboardFocus());
  press(Qt::Key_Enter);  // the keypad's Enter
  EXPECT_EQ(otherPressed, 0);
  EXPECT_FALSE(out->done);
  press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(main->hasKeyboardFocus());
  press(Qt::Key_Enter);
  ASSERT_TRUE(out->done);
  EXPECT_EQ(mainPressed, 1);
  EXPECT_EQ(out->value->toString(), QStringLiteral("main"));
  EXPECT_EQ(closed, 0);  // popped by its action, not closed by the dialog
}

TEST_F(QORVDialogTest, EscapeClosesOnlyAClosableDialog) {
  auto closable = open();
  ASSERT_TRUE(waitFocus(dialog));
  ASSERT_NE(dialog->closeButton(), nullptr);
  press(Qt::Key_Escape);
  ASSERT_TRUE(closable->done);
  EXPECT_EQ(closed, 1);

  auto fixed = open({.showClose = false});
  ASSERT_TRUE(waitFocus(dialog));
  EXPECT_EQ(dialog->closeButton(), nullptr);
  press(Qt::Key_Escape);
  EXPECT_FALSE(fixed->done);
  EXPECT_EQ(routeCount(), 2u);
  EXPECT_EQ(closed, 1);
}

TEST_F(QORVDialogTest, EscapeNeverReachesAWindowShortcutOfThePageBehind) {
  int pageEscapes = 0;
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), home);
  QObject::connect(shortcut, &QShortcut::activated, [&] { ++pageEscapes; });
  press(Qt::Key_Escape);
  ASSERT_EQ(pageEscapes, 1);  // the page's shortcut works without a dialog

  auto closable = open();
  ASSERT_TRUE(waitFocus(dialog));
  press(Qt::Key_Escape);
  EXPECT_TRUE(closable->done);
  EXPECT_EQ(pageEscapes, 1);

  auto fixed = open({.showClose = false});
  ASSERT_TRUE(waitFocus(dialog));
  press(Qt::Key_Escape);
  EXPECT_FALSE(fixed->done);
  EXPECT_EQ(pageEscapes, 1);
}

TEST_F(QORVDialogTest, TheCloseButtonClosesAndABarrierClickDoesNot) {
  auto out = open();
  ASSERT_TRUE(waitFocus(dialog));
  QWidget* barrier = dialog->parentWidget();
  QTest::mouseClick(barrier, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_FALSE(out->done);
  QTest::mouseClick(dialog->closeButton(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
  // The close button acts after the frame of its click.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return out->done; }));
  EXPECT_EQ(closed, 1);
}

TEST_F(QORVDialogTest, BoxIsLiftedByHalfItsBottomMarginAndKeepsItsWidth) {
  auto out = open({.width = 360});
  QCoreApplication::processEvents();
  const QRect box(dialog->mapTo(nav, dialog->boxRect().topLeft()), dialog->boxRect().size());
  EXPECT_EQ(box.width(), 360);
  EXPECT_NEAR(box.center().y(), nav->height() / 2 - 50, 1);
  EXPECT_NEAR(box.center().x(), nav->width() / 2, 1);
  EXPECT_EQ(dialog->header()->height(), 36);
}

TEST_F(QORVDialogTest, ALongBodyScrollsInsideTheHighestBoxWithHeaderAndActionsKept) {
  auto out = open({.content = QString(6000, QChar(0x5B57))});
  QCoreApplication::processEvents();
  const QRect box = dialog->boxRect();
  EXPECT_LE(box.height(), nav->height() - 100);  // the 100 of space below wins over the 48
  EXPECT_GE(box.height(), nav->height() - 100 - 1);
  EXPECT_TRUE(dialog->body()->verticalScrollBar()->maximum() > 0);
  EXPECT_TRUE(dialog->actionRow()->isVisible());
  EXPECT_EQ(dialog->actionRow()->geometry().bottom() + 1, dialog->box()->height());
}

TEST_F(QORVDialogTest, EmptyDialogKeepsHeaderAndItsActionRow) {
  auto out = start(showDialog(home, [&](QWidget* parent, DialogContext) {
    dialog = new QORVDialog({.showCancel = false, .type = DialogActionType::tips}, parent);
    return dialog.data();
  }));
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog->titleWidget(), nullptr);
  EXPECT_EQ(dialog->contentWidget(), nullptr);
  EXPECT_NE(dialog->iconWidget(), nullptr);
  EXPECT_EQ(dialog->cancelAction(), nullptr);
  EXPECT_GE(dialog->actionRow()->height(), 10 + 32 + 24);  // margins around a 32-high button
  EXPECT_TRUE(dialog->header()->isVisible());
}

TEST_F(QORVDialogTest, TextsArePlainAndTheDefaultHeaderIsTips) {
  auto out = start(showDialog(home, [&](QWidget* parent, DialogContext) {
    dialog = new QORVDialog({.content = QStringLiteral("<b>粗</b>"), .title = QStringLiteral("<i>t</i>")}, parent);
    return dialog.data();
  }));
  auto* content = qobject_cast<QLabel*>(dialog->contentWidget());
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->textFormat(), Qt::PlainText);
  EXPECT_EQ(qobject_cast<QLabel*>(dialog->titleWidget())->textFormat(), Qt::PlainText);
  QStringList labels;
  for (auto* l : dialog->header()->findChildren<QLabel*>()) labels << l->text();
  EXPECT_EQ(labels, QStringList{QStringLiteral("提示")});
}

TEST_F(QORVDialogTest, ADialogShownInsideAPageNeverClosesThePage) {
  auto page = start(nav->push(qorvi::navigator::Route::page({QStringLiteral("/gallery"), {}},
                                                            [&](QWidget* parent, const auto&) {
                                                              auto* w = new QWidget(parent);
                                                              dialog = new QORVDialog({.onClose = [&] { ++closed; }}, w);
                                                              dialog->resize(dialog->sizeHint());
                                                              return w;
                                                            },
                                                            qorvi::navigator::TransitionType::none)));
  dialog->closeDialog();
  dialog->cancelAction()->button()->press();
  EXPECT_EQ(closed, 2);  // told each time, nothing to pop
  EXPECT_FALSE(page->done);
  EXPECT_EQ(routeCount(), 2u);
}

}  // namespace
