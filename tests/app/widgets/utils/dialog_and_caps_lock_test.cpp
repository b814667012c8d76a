#include "app/widgets/utils/caps_lock_util.h"
#include "app/widgets/utils/modal_dialog_manager.h"

#include "async/blocking_wait.h"
#include "async/completer.h"
#include "keylamp/keylamp.h"
#include "plugin_host/default_messenger.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qorvi::ui {
namespace {

class FakeKeylamp final : public keylamp::KeylampPlatform {
public:
  explicit FakeKeylamp(keylamp::CapsLockResult answer) : _answer(std::move(answer)) {}
  QCoro::Task<keylamp::CapsLockResult> getCapsLockStatus() override { co_return _answer; }

private:
  keylamp::CapsLockResult _answer;
};

bool capsLockWith(keylamp::CapsLockResult answer) {
  keylamp::KeylampPlatform::setInstance(std::make_unique<FakeKeylamp>(std::move(answer)));
  const bool on = async::blockingWait(CapsLockUtil::capsLockIsOn());
  keylamp::KeylampPlatform::setInstance(nullptr);
  return on;
}

TEST(CapsLockUtil, OnOnlyWhenThePlugInSaysSo) {
  keylamp::CapsLockResult on;
  on.value = std::optional<bool>(true);
  keylamp::CapsLockResult off;
  off.value = std::optional<bool>(false);
  keylamp::CapsLockResult silent;
  silent.value = std::optional<bool>(std::nullopt);
  keylamp::CapsLockResult missing;
  missing.error = host::ChannelError{QStringLiteral("unimplemented"), QStringLiteral("no keylamp")};
  EXPECT_TRUE(capsLockWith(on));
  EXPECT_FALSE(capsLockWith(off));
  EXPECT_FALSE(capsLockWith(silent));
  EXPECT_FALSE(capsLockWith(missing));
  // No engine to carry the question at all (a bare widget, a window going).
  keylamp::KeylampPlatform::setInstance(nullptr);
  ASSERT_EQ(host::defaultMessenger(), nullptr);
  EXPECT_FALSE(async::blockingWait(CapsLockUtil::capsLockIsOn()));
}

TEST(ModalDialogManager, ASecondDialogIsRefusedWhileTheFirstShowsAndAcceptedAfterIt) {
  ModalDialogManager manager;
  async::Completer<void> firstClosed;
  int shown = 0;
  QCoro::Task<bool> first = manager.showModalDialog([&]() -> QCoro::Task<void> {
    ++shown;
    co_await firstClosed.future();
  });
  // Tasks start eagerly: the first dialog is up now.
  EXPECT_TRUE(manager.isShowing());
  EXPECT_FALSE(async::blockingWait(manager.showModalDialog([&]() -> QCoro::Task<void> {
    ++shown;
    co_return;
  })));
  EXPECT_EQ(shown, 1);
  firstClosed.complete();
  EXPECT_TRUE(async::blockingWait(std::move(first)));
  EXPECT_FALSE(manager.isShowing());
  EXPECT_TRUE(async::blockingWait(manager.showModalDialog([&]() -> QCoro::Task<void> {
    ++shown;
    co_return;
  })));
  EXPECT_EQ(shown, 2);
}

TEST(ModalDialogManager, AFailingDialogFreesTheManagerAndPassesTheFailureOn) {
  ModalDialogManager manager;
  auto failing = [&]() -> QCoro::Task<void> {
    throw std::runtime_error("dialog failed");
    co_return;
  };
  EXPECT_THROW(async::blockingWait(manager.showModalDialog(failing)), std::runtime_error);
  EXPECT_FALSE(manager.isShowing());
  EXPECT_TRUE(async::blockingWait(manager.showModalDialog([]() -> QCoro::Task<void> { co_return; })));
}

}  // namespace
}  // namespace qorvi::ui
