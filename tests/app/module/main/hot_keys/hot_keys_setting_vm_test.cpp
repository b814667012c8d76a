// The hot-key page's view model over a main window in memory: loading every
// row, the combinations it refuses before sending, the conflict tip and the
// reloads after the main window's answer, the reset dialogs, and answers
// that arrive after the page went.
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_keys_setting_vm.h"

#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_dialogs.h"
#include "app/providers/l10n/l10n.h"
#include "async/completer.h"
#include "app/module/main/click_records.h"
#include "async/spawn.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

namespace qorvi::module::main {
namespace {

using core::HotKeyType;
using hot_keys::FailedType;
using hot_keys::HotKey;
using hot_keys::KeyCode;
using hot_keys::KeyModifier;
using hot_keys::KeyModifiers;
using hot_keys::RegisterResult;

// The main window's side: its bindings, a scripted answer for the next
// registration, and every call made.
struct FakeMainWindow {
  std::map<QString, HotKey> bindings;
  std::optional<RegisterResult> nextAnswer;
  QStringList reads;
  std::vector<Json> registrations;
  int resets = 0;
  QStringList toasts;
  // While set, reads wait for it.
  std::optional<async::Completer<void>> holdReads;

  HotKeysSettingVM::Services services() {
    HotKeysSettingVM::Services s;
    s.getHotKey = [this](QString id) -> QCoro::Task<std::optional<HotKey>> {
      reads << id;
      if (holdReads) {
        async::Completer<void> hold = *holdReads;
        co_await hold.future();
      }
      const auto found = bindings.find(id);
      co_return found == bindings.end() ? std::nullopt : std::optional<HotKey>(found->second);
    };
    s.register_ = [this](QString id, std::optional<KeyCode> key,
                         std::optional<KeyModifiers> modifiers) -> QCoro::Task<RegisterResult> {
      registrations.push_back(SettingMethodsData{id, key, modifiers}.json());
      if (nextAnswer) co_return *std::exchange(nextAnswer, std::nullopt);
      bindings.insert_or_assign(id, HotKey(id, key, modifiers));
      co_return RegisterResult::success();
    };
    s.registerDefault = [this](QString id) -> QCoro::Task<RegisterResult> {
      registrations.push_back(Json{{"default", id.toStdString()}});
      if (nextAnswer) co_return *std::exchange(nextAnswer, std::nullopt);
      co_return RegisterResult::success();
    };
    s.resetAll = [this]() -> QCoro::Task<Json> {
      ++resets;
      co_return true;
    };
    s.showToast = [this](const QString& text) { toasts << text; };
    return s;
  }

  struct SettingMethodsData {
    QString id;
    std::optional<KeyCode> key;
    std::optional<KeyModifiers> modifiers;
    [[nodiscard]] Json json() const {
      Json j = Json::object();
      j["id"] = id.toStdString();
      if (key) j["keyCode"] = hot_keys::KeyCodeParser::name(*key).toStdString();
      if (modifiers) j["modifiers"] = hot_keys::modifiersToJson(*modifiers);
      return j;
    }
  };
};

struct RecordingConflictTip final : ConflictTipDialogController {
  std::vector<std::optional<HotKey>>* shown;
  explicit RecordingConflictTip(std::vector<std::optional<HotKey>>* list) : shown(list) {}
  void show(QWidget*, const std::optional<HotKey>& repeated) override { shown->push_back(repeated); }
};

struct RecordingResetConfirm final : ResetConfirmDialogController {
  std::vector<std::function<void()>>* shown;
  explicit RecordingResetConfirm(std::vector<std::function<void()>>* list) : shown(list) {}
  void show(QWidget*, std::function<void()> onConfirm) override { shown->push_back(std::move(onConfirm)); }
};

class HotKeysSettingVMTest : public testing::Test {
protected:
  void SetUp() override {
    (void)l10n::L10n::load(QStringLiteral("en_US"));
    main.bindings.insert_or_assign(QStringLiteral("toNextTab"),
                                   HotKey(QStringLiteral("toNextTab"), KeyCode::arrowDown, KeyModifiers{KeyModifier::alt}));
    vm = std::make_unique<HotKeysSettingVM>(std::make_unique<RecordingResetConfirm>(&resetDialogs),
                                            std::make_unique<RecordingConflictTip>(&conflicts), main.services());
    vm->setOwnerWidget(&page);
    vm->init();
    ASSERT_TRUE(QTest::qWaitFor([this] { return vm->completedLoads() == 1; }));
    main.reads.clear();
  }
  void TearDown() override {
    if (vm) vm->dispose();
    (void)l10n::L10n::load(QStringLiteral("zh_CN"));
  }

  void settle() { QCoreApplication::processEvents(); }

  test::ClickRecords records;
  FakeMainWindow main;
  std::vector<std::optional<HotKey>> conflicts;
  std::vector<std::function<void()>> resetDialogs;
  QWidget page;
  std::unique_ptr<HotKeysSettingVM> vm;
};

TEST_F(HotKeysSettingVMTest, InitAsksForEveryCatalogedActionAndKeepsTheAnswers) {
  EXPECT_EQ(vm->hotKeys().size(), 44u);
  EXPECT_EQ(vm->hotKey(HotKeyType::toNextTab)->value()->keyCode(), KeyCode::arrowDown);
  EXPECT_FALSE(vm->hotKey(HotKeyType::tradeBuy)->value().has_value()) << "unknown to the main window: not set";
  EXPECT_EQ(vm->hotKey(HotKeyType::tradeRefresh), nullptr);
}

TEST_F(HotKeysSettingVMTest, CombinationsThatTypeACharacterAreRefusedBeforeSending) {
  struct Case {
    KeyCode key;
    KeyModifiers modifiers;
    bool sent;
  };
  const std::vector<Case> cases = {
      {KeyCode::keyA, {}, false},
      {KeyCode::keyK, {KeyModifier::shift}, false},
      {KeyCode::keyK, {KeyModifier::shift, KeyModifier::fn}, false},
      {KeyCode::keyK, {KeyModifier::fn}, false},
      {KeyCode::f10, {}, true},
      {KeyCode::f10, {KeyModifier::shift}, true},
      {KeyCode::keyN, {KeyModifier::control, KeyModifier::shift}, true},
      {KeyCode::digit1, {KeyModifier::alt}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((hot_keys::KeyCodeParser::name(c.key) + QString::number(c.modifiers.size())).toStdString());
    const std::size_t sentBefore = main.registrations.size();
    const qsizetype toastsBefore = main.toasts.size();
    async::spawn(vm->onRecorded(HotKeyType::assetDetail, c.key, c.modifiers));
    settle();
    EXPECT_EQ(main.registrations.size() - sentBefore, c.sent ? 1u : 0u);
    EXPECT_EQ(main.toasts.size() - toastsBefore, c.sent ? 0 : 1);
  }
  EXPECT_EQ(main.toasts.front(), l10n::L10n::of(nullptr).hotKeyInputTips_not_input_single());
}

TEST_F(HotKeysSettingVMTest, AcceptedChangeReloadsItsRowAndIsReported) {
  async::spawn(vm->record(HotKeyType::toNextTab, KeyCode::keyN, KeyModifiers{KeyModifier::control, KeyModifier::shift}));
  settle();
  EXPECT_EQ(main.reads, QStringList{QStringLiteral("toNextTab")}) << "only the changed row is read again";
  EXPECT_EQ(vm->hotKey(HotKeyType::toNextTab)->value()->keyCode(), KeyCode::keyN);
  EXPECT_TRUE(conflicts.empty());
  ASSERT_EQ(records.keys(), QStringList{QStringLiteral("hotkey_setting")});

  // Cleared: sent without key or modifiers, the row then reads "not set".
  async::spawn(vm->clear(HotKeyType::toNextTab));
  settle();
  EXPECT_EQ(main.registrations.back(), (Json{{"id", "toNextTab"}}));
  EXPECT_FALSE(vm->hotKey(HotKeyType::toNextTab)->value()->keyCode());
}

TEST_F(HotKeysSettingVMTest, ARefusalShowsTheConflictTipAndKeepsTheRow) {
  const HotKey holder(QStringLiteral("toWatchlistTab"), KeyCode::digit1, KeyModifiers{KeyModifier::alt});
  main.nextAnswer = RegisterResult::failure(FailedType::repeat, holder);
  async::spawn(vm->record(HotKeyType::toNextTab, KeyCode::digit1, KeyModifiers{KeyModifier::alt}));
  settle();
  ASSERT_EQ(conflicts.size(), 1u);
  EXPECT_EQ(conflicts.front(), holder);
  EXPECT_TRUE(main.reads.isEmpty());
  EXPECT_EQ(vm->hotKey(HotKeyType::toNextTab)->value()->keyCode(), KeyCode::arrowDown);
  EXPECT_TRUE(records.keys().isEmpty());

  // The tip names the holder between typographic quotes.
  const ConflictTipTexts named = conflictTipTexts(holder, nullptr);
  EXPECT_EQ(named.title, QStringLiteral("Hot Key\u201C") + *holder.keyLabel() + QStringLiteral("\u201DUnable to use"));
  EXPECT_TRUE(named.content.contains(QStringLiteral("\u201CWatchlist Tab\u201D")));
  // Any other refusal (an error answer included) is the system conflict.
  const ConflictTipTexts system = conflictTipTexts(std::nullopt, nullptr);
  EXPECT_EQ(system.title, QStringLiteral("hot keys conflicts"));
  EXPECT_EQ(system.content, QStringLiteral("Conflicting with system hot keys, please reset"));

  main.nextAnswer = RegisterResult::failure(FailedType::unknown);
  async::spawn(vm->reset(HotKeyType::toNextTab));
  settle();
  ASSERT_EQ(conflicts.size(), 2u);
  EXPECT_FALSE(conflicts.back().has_value());
}

TEST_F(HotKeysSettingVMTest, ResetAllAsksFirstAndReportsEvenWhenCancelled) {
  vm->resetAll();
  ASSERT_EQ(resetDialogs.size(), 1u);
  EXPECT_EQ(records.keys(), QStringList{QStringLiteral("hotkey_reset")});
  EXPECT_EQ(main.resets, 0) << "nothing is reset before confirmation";

  resetDialogs.front()();
  ASSERT_TRUE(QTest::qWaitFor([this] { return vm->completedLoads() == 2; }));
  EXPECT_EQ(main.resets, 1);
  EXPECT_EQ(main.reads.size(), 44) << "every row reloads";
}

TEST_F(HotKeysSettingVMTest, WithoutItsPageNoDialogShowsAndLateAnswersAreDropped) {
  vm->setOwnerWidget(nullptr);
  vm->resetAll();
  EXPECT_TRUE(resetDialogs.empty());
  EXPECT_EQ(records.keys(), QStringList{QStringLiteral("hotkey_reset")});
  main.nextAnswer = RegisterResult::failure(FailedType::unsupported);
  async::spawn(vm->record(HotKeyType::toNextTab, KeyCode::keyQ, KeyModifiers{KeyModifier::meta}));
  settle();
  EXPECT_TRUE(conflicts.empty());

  // A reload still under way when the view model goes writes nothing.
  async::Completer<void> hold;
  main.holdReads = hold;
  async::spawn(vm->initHotKeys());
  settle();
  vm->dispose();
  vm.reset();
  main.bindings.insert_or_assign(QStringLiteral("tradeBuy"), HotKey(QStringLiteral("tradeBuy"), KeyCode::keyB,
                                                                    KeyModifiers{KeyModifier::alt}));
  hold.complete();
  settle();
  SUCCEED();
}

}  // namespace
}  // namespace qorvi::module::main
