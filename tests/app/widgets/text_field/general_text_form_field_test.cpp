#include "app/widgets/text_field/focus_handle.h"
#include "app/widgets/text_field/general_text_form_field.h"

#include "async/completer.h"
#include "keylamp/keylamp.h"

#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <deque>

namespace qorvi::ui {
namespace {

// A keylamp platform whose answers the test hands out, in any order.
class HeldKeylamp final : public keylamp::KeylampPlatform {
public:
  std::deque<async::Completer<keylamp::CapsLockResult>> pending;

  QCoro::Task<keylamp::CapsLockResult> getCapsLockStatus() override {
    pending.emplace_back();
    const async::SharedFuture<keylamp::CapsLockResult> answer = pending.back().future();
    co_return co_await answer;
  }

  void answer(std::size_t query, std::optional<bool> on) {
    keylamp::CapsLockResult result;
    result.value = on;
    pending.at(query).complete(result);
  }
};

class CapsLockWatch : public testing::Test {
protected:
  HeldKeylamp* lamp = nullptr;
  void SetUp() override {
    auto held = std::make_unique<HeldKeylamp>();
    lamp = held.get();
    keylamp::KeylampPlatform::setInstance(std::move(held));
  }
  void TearDown() override { keylamp::KeylampPlatform::setInstance(nullptr); }

  static void capsKey(QWidget* target, QEvent::Type type) {
    QKeyEvent event(type, Qt::Key_CapsLock, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }
};

TEST_F(CapsLockWatch, PressAndReleaseEachAskAndOnlyTheLatestAnswerIsPassedOn) {
  FocusHandle handle;
  std::vector<bool> told;
  GeneralTextFormField field({.focusHandle = &handle, .onCapsLock = [&](bool on) { told.push_back(on); }});
  capsKey(field.lineEdit(), QEvent::KeyPress);
  capsKey(field.lineEdit(), QEvent::KeyRelease);
  ASSERT_EQ(lamp->pending.size(), 2u);
  // The release's answer overtakes the press's.
  lamp->answer(1, false);
  lamp->answer(0, true);
  EXPECT_EQ(told, std::vector<bool>{false});

  // In order, both are passed on; a missing answer counts as off.
  capsKey(field.lineEdit(), QEvent::KeyPress);
  capsKey(field.lineEdit(), QEvent::KeyRelease);
  lamp->answer(2, true);
  lamp->answer(3, std::nullopt);
  EXPECT_EQ(told, (std::vector<bool>{false, true, false}));

  // Other keys ask nothing.
  capsKey(field.lineEdit(), QEvent::KeyPress);
  QTest::keyClick(field.lineEdit(), Qt::Key_A);
  EXPECT_EQ(lamp->pending.size(), 5u);
}

TEST_F(CapsLockWatch, WithoutAFocusHandleNothingIsAskedAndAGoneFieldHearsNothing) {
  int told = 0;
  {
    GeneralTextFormField plain({.onCapsLock = [&](bool) { ++told; }});
    EXPECT_FALSE(plain.isWatchingCapsLock());
    capsKey(plain.lineEdit(), QEvent::KeyPress);
    EXPECT_TRUE(lamp->pending.empty());
  }
  FocusHandle handle;
  auto* field = new GeneralTextFormField({.focusHandle = &handle, .onCapsLock = [&](bool) { ++told; }});
  capsKey(field->lineEdit(), QEvent::KeyPress);
  delete field;
  lamp->answer(0, true);
  EXPECT_EQ(told, 0);
}

TEST(GeneralTextFormField, ValidatorMessagesNeverShowAndTheHintGoesWithTheFirstCharacter) {
  GeneralTextFormField field({.hint = QStringLiteral("请输入手机号"),
                              .validator = [](const QString& t) -> std::optional<QString> {
                                if (t.isEmpty()) return QStringLiteral("必填");
                                return std::nullopt;
                              }});
  field.resize(240, 40);
  const QImage before = field.grab().toImage();
  EXPECT_FALSE(field.validate());
  EXPECT_EQ(field.errorMessage(), QStringLiteral("必填"));
  EXPECT_EQ(field.grab().toImage(), before);
  EXPECT_EQ(field.hintFont().pixelSize(), 16);
  EXPECT_EQ(field.lineEdit()->font().pixelSize(), 15);

  field.setText(QStringLiteral("1"));
  EXPECT_TRUE(field.validate());
  EXPECT_NE(field.grab().toImage(), before);
}

TEST(GeneralTextFormField, FormattersObscureAndSubmit) {
  std::vector<QString> changed;
  QString submitted;
  const InputFormatter digitsOnly = [](const QString&, const QString& next) {
    QString out;
    for (QChar c : next)
      if (c.isDigit()) out += c;
    return out;
  };
  GeneralTextFormField field({.onChanged = [&](const QString& t) { changed.push_back(t); },
                              .obscure = true,
                              .inputFormatters = {digitsOnly},
                              .onSubmitted = [&](const QString& t) { submitted = t; }});
  EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Password);
  QTest::keyClicks(field.lineEdit(), QStringLiteral("1a2"));
  EXPECT_EQ(field.text(), QStringLiteral("12"));
  EXPECT_EQ(changed.back(), QStringLiteral("12"));
  QTest::keyClick(field.lineEdit(), Qt::Key_Return);
  EXPECT_EQ(submitted, QStringLiteral("12"));
}

TEST(TextEditingControllerExtension, SelectAllCoversTheTextAndAnEmptyTextLeavesTheCaretAtZero) {
  QLineEdit edit;
  TextEditingControllerExtension::selectAll(edit);
  EXPECT_FALSE(edit.hasSelectedText());
  EXPECT_EQ(edit.cursorPosition(), 0);
  edit.setText(QStringLiteral("abc"));
  edit.setCursorPosition(1);
  TextEditingControllerExtension::selectAll(edit);
  EXPECT_EQ(edit.selectedText(), QStringLiteral("abc"));
  EXPECT_EQ(edit.selectionStart(), 0);
}

}  // namespace
}  // namespace qorvi::ui
