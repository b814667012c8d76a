// The workspace page of a signed-in user in a window whose root is an overlay
// host, for the first-use guide: the classic template's trade panel stands in
// as a test card whose title bar asks for the link anchor, the window's
// resizability is recorded, and click records are read from the console.
#pragma once

#include "app/core/cache/user_cache.h"
#include "app/core/events/events.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/module/custom/guide/custom_guide_controller.h"
#include "app/module/custom/guide/custom_guide_manager.h"
#include "app/module/custom/guide/guide_container.h"
#include "app/module/custom/guide/guide_step_view.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/custom/pages/custom_page.h"
#include "app/module/custom/pages/custom_view_model.h"
#include "app/module/main/click_records.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "async/blocking_wait.h"
#include "link_guide_card.h"
#include "error_guard/error_guard.h"
#include "hot_keys/hot_keys_manager.h"
#include "overlay_fixture.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"

#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::custom::test {

using providers::custom::CustomManager;

class GuideFixture : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    ASSERT_TRUE(dir.isValid());
    core::AppStorage::instance().setFolder(dir.path());
    initCCViews();
    registerLinkGuidePanel();
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    CustomGuideManager::setResizableSetter([this](bool resizable) { resizable_ << resizable; });
    signIn(QStringLiteral("G1"));
  }
  void TearDown() override {
    CustomGuideManager::shared().closeGuide(true);
    delete container;
    settle();
    CustomGuideManager::setResizableSetter({});
    hot_keys::HotKeysManager::setInstance(nullptr);
    (void)async::blockingWait(cache::UserCache::current().logout());
  }

  // A user's box and workspace, announced as a sign-in.
  void signIn(const QString& user) {
    ASSERT_TRUE(async::blockingWait(cache::UserCache::current().setupWithUserID(user)).ok());
    AppUtils::instance().eventBus().fire(events::UserLoginEvent{});
    settle();
    async::blockingWait(CustomManager::shared().init());
  }

  // The workspace page as the side bar builds it; its first frame tries the guide.
  void openPage() {
    delete container;
    settle();
    f.host.resize(1440, 860);
    if (!f.page->layout()) {
      f.page->setLayout(new QVBoxLayout);
      f.page->layout()->setContentsMargins(0, 0, 0, 0);
    }
    container = new CustomPageContainer(f.page);
    f.page->layout()->addWidget(container);
    container->show();
    settle();
  }
  void settle() {
    for (int i = 0; i < 4; ++i) {
      f.time.advance(std::chrono::milliseconds(20));
      overlay::test::OverlayFixture::flush();
    }
  }

  [[nodiscard]] static CustomGuideManager& guide() { return CustomGuideManager::shared(); }
  [[nodiscard]] GuideContainer* anchorOf(GuideType type) const {
    auto it = guide().guideControllers().find(type);
    return it == guide().guideControllers().end() ? nullptr : dynamic_cast<GuideContainer*>(it->second);
  }
  // The step card shown now, if any.
  [[nodiscard]] GuideStepView* shownStep() const {
    for (auto* view : f.host.findChildren<GuideStepView*>()) {
      if (view->isVisible()) return view;
    }
    return nullptr;
  }
  void clickIn(GuideStepView* view, const QRectF& part) {
    ASSERT_NE(view, nullptr);
    f.click(view->mapTo(&f.host, part.center().toPoint()));
    settle();
  }
  [[nodiscard]] static std::vector<qint64> tabIds() {
    std::vector<qint64> ids;
    for (const auto& page : CustomManager::shared().data().tabList()) ids.push_back(page.tabInfo.id);
    return ids;
  }
  [[nodiscard]] static bool hasTab(qint64 id) {
    const std::vector<qint64> ids = tabIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  QTemporaryDir dir;
  hot_keys::test::FakeHotKeysPlatform platform;
  main::test::ClickRecords records;
  overlay::test::OverlayFixture f{QSize(1440, 860)};
  QPointer<CustomPageContainer> container;
  QList<bool> resizable_;
};

}  // namespace qorvi::module::custom::test
