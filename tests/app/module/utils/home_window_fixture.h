// A shown window whose navigator's home is an empty page, against a simulated
// broker: where the captcha and SMS steps open their dialogs. The loading
// box's statuses are recorded; the app storage lives in a folder of its own.
#pragma once

#include "broker_sim_fixture.h"

#include "app/core/storage/app_storage.h"
#include "app/widgets/loading/loading_controller.h"
#include "navigator/navigator.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

namespace qorvi::module::test {

class HomeWindowFixture : public BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    core::AppStorage::instance().setFolder(dir.path());
    window.resize(1000, 700);
    nav = new navigator::Navigator(&navKey, &window);
    nav->setGeometry(window.rect());
    (void)nav->push(navigator::Route::page({QStringLiteral("/home"), {}}, [this](QWidget* parent, const auto&) {
      home = new QWidget(parent);
      return home;
    }));
    window.show();
    QObject::connect(&ui::LoadingController::instance(), &ui::LoadingController::changed, &window, [this] {
      const auto& content = ui::LoadingController::instance().content();
      if (content && content->status) statuses << *content->status;
    });
  }
  void TearDown() override {
    ui::LoadingController::instance().dismiss();
    BrokerSimFixture::TearDown();
  }

  QTemporaryDir dir;
  navigator::NavigatorKey navKey;
  QWidget window;
  navigator::Navigator* nav = nullptr;
  QWidget* home = nullptr;
  QStringList statuses;
};

}  // namespace qorvi::module::test
