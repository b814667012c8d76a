// Recording the next key combination while the recorder has the focus.
#include "hot_keys/hardware_keyboard.h"
#include "hot_keys/hot_key_recorder.h"
#include "hot_keys/hot_keys_manager.h"
#include "fake_hot_keys_platform.h"
#include "support/test_support.h"

#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::hot_keys;

LogicalKey key(KeyCode code) { return KeyCodeParser::logicalKey(code); }

TEST(HotKeyRecorderRule, FirstHeldKeyAndPressedModifiers) {
  using Combo = std::optional<std::pair<KeyCode, KeyModifiers>>;
  struct Case {
    const char* name;
    QSet<LogicalKey> held;
    Qt::KeyboardModifiers mods;
    Combo expected;
  };
  const Case table[] = {
      {"shift alone", {key(KeyCode::shift)}, Qt::ShiftModifier, std::nullopt},
      {"shift and control", {key(KeyCode::shift), key(KeyCode::control)}, Qt::ShiftModifier | Qt::ControlModifier,
       std::nullopt},
      {"shift and A", {key(KeyCode::shift), key(KeyCode::keyA)}, Qt::ShiftModifier,
       Combo({KeyCode::keyA, {KeyModifier::shift}})},
      {"control, alt and 1", {key(KeyCode::control), key(KeyCode::alt), key(KeyCode::digit1)},
       Qt::ControlModifier | Qt::AltModifier, Combo({KeyCode::digit1, {KeyModifier::alt, KeyModifier::control}})},
      {"B and 1 held", {key(KeyCode::digit1), key(KeyCode::keyB)}, Qt::NoModifier, Combo({KeyCode::keyB, {}})},
      {"super key held as meta", {key(KeyCode::superKey), key(KeyCode::keyS)}, Qt::MetaModifier,
       Combo({KeyCode::keyS, {KeyModifier::meta}})},
      {"a modifier key not reported as pressed is a key", {key(KeyCode::control)}, Qt::NoModifier,
       Combo({KeyCode::control, {}})},
  };
  for (const Case& c : table) {
    EXPECT_EQ(HotKeyRecorder::combinationOf(c.held, c.mods), c.expected) << c.name;
  }
}

class HotKeyRecorderTest : public testing::Test {
protected:
  void SetUp() override {
    HardwareKeyboard::instance().clearState();
    auto* layout = new QVBoxLayout(&window);
    other = new QLabel(QStringLiteral("elsewhere"));
    other->setFocusPolicy(Qt::StrongFocus);
    label = new QLabel(QStringLiteral("not set"));
    recorder = new HotKeyRecorder(label);
    layout->addWidget(other);
    layout->addWidget(recorder);
    recorder->setOnHotKeyRecorded([this](KeyCode k, const KeyModifiers& m) { recorded.emplace_back(k, m); });
    recorder->setOnFocusChanged([this](bool f) { focusReports.push_back(f); });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return QApplication::activeWindow() == &window; }, 5000));
  }
  void TearDown() override { HardwareKeyboard::instance().clearState(); }

  // Through the window, as the platform delivers keys (a modifier key's own
  // press comes with the state before it, as X11 reports it).
  void keyDown(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, bool repeat = false) {
    QKeyEvent e(QEvent::KeyPress, k, m, QString(), repeat);
    QCoreApplication::sendEvent(window.windowHandle(), &e);
  }
  void keyUp(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyRelease, k, m);
    QCoreApplication::sendEvent(window.windowHandle(), &e);
  }

  QWidget window;
  QLabel* other = nullptr;
  QLabel* label = nullptr;
  HotKeyRecorder* recorder = nullptr;
  std::vector<std::pair<KeyCode, KeyModifiers>> recorded;
  std::vector<bool> focusReports;
};

TEST_F(HotKeyRecorderTest, ClickingTheContentFocusesAndKeysAreRecorded) {
  keyDown(Qt::Key_A, Qt::ControlModifier);
  keyUp(Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(recorded.empty()) << "not focused";

  QTest::mouseClick(label, Qt::LeftButton);
  ASSERT_TRUE(recorder->hasFocus());
  EXPECT_EQ(focusReports, std::vector<bool>{true});

  keyDown(Qt::Key_Control);  // a modifier alone reports nothing
  keyDown(Qt::Key_A, Qt::ControlModifier);
  keyDown(Qt::Key_A, Qt::ControlModifier, true);  // auto-repeat reports again
  keyUp(Qt::Key_A, Qt::ControlModifier);          // a key-up never does
  keyUp(Qt::Key_Control, Qt::ControlModifier);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0], std::make_pair(KeyCode::keyA, KeyModifiers{KeyModifier::control}));
  EXPECT_EQ(recorded[1], recorded[0]);

  // Shifted symbols are their key; two held keys give the first in order.
  keyDown(Qt::Key_Shift);
  keyDown(Qt::Key_Exclam, Qt::ShiftModifier);
  keyUp(Qt::Key_Exclam, Qt::ShiftModifier);
  keyUp(Qt::Key_Shift, Qt::ShiftModifier);
  keyDown(Qt::Key_1);
  keyDown(Qt::Key_B);
  keyUp(Qt::Key_B);
  keyUp(Qt::Key_1);
  ASSERT_EQ(recorded.size(), 5u);
  EXPECT_EQ(recorded[2], std::make_pair(KeyCode::digit1, KeyModifiers{KeyModifier::shift}));
  EXPECT_EQ(recorded[3], std::make_pair(KeyCode::digit1, KeyModifiers{}));
  // B pressed while 1 is held: B comes first among the key codes.
  EXPECT_EQ(recorded[4], std::make_pair(KeyCode::keyB, KeyModifiers{}));

  other->setFocus();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !recorder->hasFocus(); }, 2000));
  EXPECT_EQ(focusReports, (std::vector<bool>{true, false}));
  keyDown(Qt::Key_F10);
  EXPECT_EQ(recorded.size(), 5u);
}

// Recording a combination that is bound in this window must not run its
// action: in-application delivery pauses while the recorder has the focus.
TEST_F(HotKeyRecorderTest, AFocusedRecorderSuspendsInAppHotKeys) {
  static hot_keys::test::FakeHotKeysPlatform platform;
  HotKeysManager::setInstance(std::make_unique<HotKeysManager>(platform, &HardwareKeyboard::instance()));
  HotKeysManager& manager = HotKeysManager::instance();
  manager.init([](const HotKey&) { return false; }, [](const QString&) { return HotKeyScope::inAPP; });
  const bool registered = QCoro::waitFor(manager.register_(
                                             HotKey(QStringLiteral("changeSkin"), KeyCode::digit9,
                                                    KeyModifiers{KeyModifier::alt})))
                              .isSuccess();
  ASSERT_TRUE(registered);
  int fired = 0;
  const HotKeyListener listener = makeHotKeyListener([&fired](const HotKey&) { ++fired; });
  manager.registerEventListener({QStringLiteral("changeSkin")}, listener);

  const auto pressAlt9 = [this] {
    keyDown(Qt::Key_Alt);
    keyDown(Qt::Key_9, Qt::AltModifier);
    keyUp(Qt::Key_9, Qt::AltModifier);
    keyUp(Qt::Key_Alt, Qt::AltModifier);
  };
  QTest::mouseClick(label, Qt::LeftButton);
  ASSERT_TRUE(recorder->hasFocus());
  EXPECT_TRUE(manager.isInAppDeliverySuspended());
  pressAlt9();
  EXPECT_EQ(fired, 0);
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0], std::make_pair(KeyCode::digit9, KeyModifiers{KeyModifier::alt}));

  other->setFocus();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !recorder->hasFocus(); }, 2000));
  EXPECT_FALSE(manager.isInAppDeliverySuspended());
  pressAlt9();
  EXPECT_EQ(fired, 1);

  // A recorder destroyed while focused gives delivery back.
  QTest::mouseClick(label, Qt::LeftButton);
  ASSERT_TRUE(manager.isInAppDeliverySuspended());
  delete recorder;
  recorder = nullptr;
  EXPECT_FALSE(manager.isInAppDeliverySuspended());
  manager.unregisterEventListener({QStringLiteral("changeSkin")}, listener);
}

}  // namespace
