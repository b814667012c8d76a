// One row of the hot-key page: its texts by binding and focus, the hover
// icons (the clear glyph only while a key is bound) and what they run.
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_record_item.h"

#include "app/providers/l10n/l10n.h"
#include "hot_keys/hot_key_recorder.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using hot_keys::HotKey;
using hot_keys::KeyCode;
using hot_keys::KeyModifier;
using hot_keys::KeyModifiers;

void click(QWidget* widget, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

void hover(QWidget* widget, bool inside) {
  if (inside) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(widget, &enter);
  } else {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
  }
}

TEST(HotKeyRecordItemTest, TextsIconsAndActionsFollowTheBindingAndThePointer) {
  (void)l10n::L10n::load(QStringLiteral("en_US"));
  live_data::LiveData<HotKey> binding;
  std::vector<QString> ran;
  HotKeyRecordItem row(core::HotKeyType::toNextTab, binding,
                       {.record = {},
                        .reset = [&ran](core::HotKeyType) { ran.push_back(QStringLiteral("reset")); },
                        .clear = [&ran](core::HotKeyType) { ran.push_back(QStringLiteral("clear")); }});
  row.resize(400, 40);
  row.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
  EXPECT_EQ(row.title(), QStringLiteral("Next Tab"));
  EXPECT_EQ(row.fieldText(), QStringLiteral("not set"));

  // Focused and unbound: the recording tip.
  row.recorder()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return row.isFocused(); }));
  EXPECT_EQ(row.fieldText(), l10n::L10n::of(nullptr).hotKeyInputTips());

  // Bound: the combination; hovering shows reset and clear.
  binding.setValue(HotKey(QStringLiteral("toNextTab"), KeyCode::keyN, KeyModifiers{KeyModifier::control}));
  EXPECT_EQ(row.fieldText(), *binding.value()->keyLabel());
  EXPECT_TRUE(row.resetIconRect().isEmpty()) << "icons only under the pointer";
  hover(row.field(), true);
  ASSERT_TRUE(row.isHovered());
  ASSERT_FALSE(row.clearIconRect().isEmpty());
  ASSERT_FALSE(row.resetIconRect().isEmpty());
  EXPECT_LT(row.resetIconRect().right(), row.clearIconRect().left());

  click(row.field(), row.clearIconRect().center());
  click(row.field(), row.resetIconRect().center());
  EXPECT_EQ(ran, (std::vector<QString>{QStringLiteral("clear"), QStringLiteral("reset")}));

  // Cleared: no clear glyph, the reset icon stays while hovered.
  binding.setValue(HotKey(QStringLiteral("toNextTab")));
  EXPECT_TRUE(row.clearIconRect().isEmpty());
  EXPECT_FALSE(row.resetIconRect().isEmpty());
  hover(row.field(), false);
  EXPECT_TRUE(row.resetIconRect().isEmpty());
  (void)l10n::L10n::load(QStringLiteral("zh_CN"));
}

}  // namespace
}  // namespace qorvi::module::main
