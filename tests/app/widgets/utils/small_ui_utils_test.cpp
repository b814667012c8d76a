// The small UI utilities: loadImg's sources and placeholder, the component
// wrappers, the one-shot image decoder and the size helpers.
#include "../dialog/dialog_fixture.h"
#include "app/root/shell/app_utils_binding.h"
#include "app/config/deployment_settings.h"
#include "app/core/utils/app_utils.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/button/qorv_button.h"
#include "app/root/shell/layer_binding.h"
#include "app/widgets/image_loader/image_downloader.h"
#include "app/widgets/layout/simple_divider.h"
#include "app/widgets/theme/themed_text_style.h"
#include "app/widgets/utils/component_extension.h"
#include "app/widgets/utils/image_utils.h"
#include "app/widgets/utils/load_img.h"
#include "app/widgets/utils/screen_util.h"
#include "async/blocking_wait.h"
#include "simulator/simulator_fixture.h"

#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::ui {
namespace {

using sim::Service;

class LoadImgTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    const QString settingsPath = tmp.filePath(QStringLiteral("settings.json"));
    ASSERT_TRUE(sim->writeLocalSettings(settingsPath));
    const auto loaded = config::DeploymentSettings::fromFile(settingsPath);
    image::ImageDownloader::shared().configure({.ssl = imageLoaderTls(loaded.settings),
                                                .cacheDir = tmp.filePath(QStringLiteral("files")),
                                                .fileRoots = {tmp.path()}});
  }
  QString url(Service service, const QString& name) const {
    return sim->baseUrl(service).toString() + QStringLiteral("/icons/") + name;
  }
  static bool settle(LoadImg& img) {
    return QTest::qWaitFor([&] { return img.shown() != LoadImg::Shown::loading; }, 10000);
  }

  QTemporaryDir tmp;
};

TEST_F(LoadImgTest, SourcesAndPlaceholder) {
  struct Row {
    QString address;
    LoadImg::Shown expected;
  };
  const Row rows[] = {
      // Plain http is never fetched.
      {url(Service::plain, QStringLiteral("logo.png")), LoadImg::Shown::placeholder},
      {url(Service::web, QStringLiteral("logo.png")), LoadImg::Shown::picture},
      {url(Service::web, QStringLiteral("missing.png")), LoadImg::Shown::placeholder},
      {url(Service::web, QStringLiteral("dropped.png")), LoadImg::Shown::placeholder},
      // "http" anywhere marks a web address, even inside an asset's name.
      {QStringLiteral("assets/images/http_banner.png"), LoadImg::Shown::placeholder},
      {QStringLiteral("assets/images/settings_yigouxuan.svg"), LoadImg::Shown::picture},
      {QStringLiteral("assets/images/no_such_picture.png"), LoadImg::Shown::placeholder},
  };
  for (const Row& row : rows) {
    std::unique_ptr<LoadImg> img(loadImg(nullptr, row.address, 30, 20));
    ASSERT_TRUE(settle(*img)) << row.address.toStdString();
    EXPECT_EQ(img->shown(), row.expected) << row.address.toStdString();
    EXPECT_EQ(img->size(), QSize(30, 20));
    if (row.expected != LoadImg::Shown::placeholder) continue;
    // The placeholder picture covers the requested box.
    QImage shot(img->size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    img->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_GT(qAlpha(shot.pixel(15, 10)), 0) << row.address.toStdString();
    EXPECT_GT(qAlpha(shot.pixel(1, 1)), 0) << row.address.toStdString();
    EXPECT_GT(qAlpha(shot.pixel(28, 18)), 0) << row.address.toStdString();
  }
  EXPECT_EQ(sim->hits(Service::plain), 0);
}

TEST(ComponentExtension, DividedLaysTheLineOverTheComponent) {
  struct Row {
    Qt::Alignment alignment;
    QMarginsF padding;
    QRect line;
  };
  const Row rows[] = {
      {Qt::AlignBottom | Qt::AlignRight, {}, QRect(0, 39, 200, 1)},
      {Qt::AlignBottom | Qt::AlignRight, QMarginsF(10, 0, 20, 4), QRect(10, 35, 170, 1)},
      {Qt::AlignTop, QMarginsF(0, 3, 0, 0), QRect(0, 3, 200, 1)},
      {Qt::AlignVCenter, {}, QRect(0, 19, 200, 1)},
  };
  for (const Row& row : rows) {
    auto* child = new QLabel(QStringLiteral("row"));
    std::unique_ptr<QWidget> host(ComponentExtension::divided(child, row.alignment, row.padding));
    host->resize(200, 40);
    host->show();
    QCoreApplication::processEvents();
    auto* line = host->findChild<SimpleDivider*>(QStringLiteral("dividedLine"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->geometry(), row.line);
    EXPECT_DOUBLE_EQ(line->thickness(), 0.5);
    // The component itself is not inset, and the line does not take its clicks.
    EXPECT_EQ(child->geometry(), QRect(0, 0, 200, 40));
    EXPECT_TRUE(line->testAttribute(Qt::WA_TransparentForMouseEvents));
  }
}

TEST(ComponentExtension, LayoutAndBehaviourWrappers) {
  auto* label = new QLabel(QStringLiteral("x"));
  EXPECT_EQ(ComponentExtension::expanded(label), label);
  EXPECT_EQ(label->sizePolicy().horizontalStretch(), 1);
  EXPECT_EQ(label->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

  EXPECT_TRUE(ComponentExtension::ignorePointer(label)->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_FALSE(ComponentExtension::ignorePointer(label, false)->testAttribute(Qt::WA_TransparentForMouseEvents));

  auto* small = new QWidget;
  small->setFixedSize(20, 10);
  std::unique_ptr<QWidget> aligned(ComponentExtension::align(small, Qt::AlignRight | Qt::AlignBottom));
  aligned->resize(100, 50);
  aligned->show();
  aligned->layout()->activate();
  EXPECT_EQ(small->geometry(), QRect(80, 40, 20, 10));

  std::unique_ptr<QWidget> styled(ComponentExtension::defaultTextStyle(label, {.pixelSize = 13, .weight = 500}));
  auto* themed = qobject_cast<ThemedTextStyle*>(styled.get());
  ASSERT_NE(themed, nullptr);
  EXPECT_EQ(themed->effectiveStyle().pixelSize, 13);
  EXPECT_EQ(themed->effectiveStyle().weight, 500);
  EXPECT_TRUE(themed->effectiveStyle().color.has_value());
}

TEST(ImageUtils, DecodeAlwaysCompletes) {
  QTemporaryDir dir;
  const QString good = dir.filePath(QStringLiteral("splash.png"));
  QImage picture(64, 32, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(good));
  const QString broken = dir.filePath(QStringLiteral("broken.png"));
  {
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG not really");
  }
  const auto decoded = async::blockingWait(ImageUtils::decodeImage(good), std::chrono::seconds(5));
  ASSERT_TRUE(decoded.ok());
  EXPECT_EQ(decoded->size(), QSize(64, 32));
  for (const QString& bad : {broken, dir.filePath(QStringLiteral("absent.png"))}) {
    const auto failed = async::blockingWait(ImageUtils::decodeImage(bad), std::chrono::seconds(5));
    ASSERT_FALSE(failed.ok()) << bad.toStdString();
    EXPECT_FALSE(failed.error().isEmpty());
  }
}

TEST(SizeExtension, WIsTheSameNumberAsAReal) {
  static_assert(std::is_same_v<decltype(SizeExtension::w(12)), double>);
  EXPECT_EQ(SizeExtension::w(12), 12.0);
  EXPECT_EQ(SizeExtension::w(0.5f), 0.5);
}

class ConfirmDialogTest : public test::DialogWindowTest {
protected:
  void SetUp() override {
    DialogWindowTest::SetUp();
    bindAppUtilsHost();
  }
  void TearDown() override { AppUtils::setHost({}); }
  // The newest dialog still showing (a closed one may wait for deletion).
  [[nodiscard]] QORVDialog* shownDialog() const {
    const auto dialogs = window.findChildren<QORVDialog*>();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
      if ((*it)->isVisible()) return *it;
    }
    return nullptr;
  }
};

TEST_F(ConfirmDialogTest, OneActionConfirmsAndClosingAnswersNothing) {
  auto confirmed = test::start(AppUtils::showConfirmDialog(home, QStringLiteral("确认导出？")));
  QORVDialog* dialog = shownDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->options().type, DialogActionType::ask);
  EXPECT_EQ(dialog->options().content, QStringLiteral("确认导出？"));
  EXPECT_EQ(dialog->options().width, 400);
  EXPECT_TRUE(dialog->options().showClose);
  EXPECT_EQ(dialog->cancelAction(), nullptr);
  const auto actions = dialog->findChildren<QORVDialogAction*>();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0]->button()->options().text, QStringLiteral("确定"));
  ASSERT_TRUE(test::waitUntil([&] { return actions[0]->hasKeyboardFocus(); }, 5000));
  press(Qt::Key_Return);
  ASSERT_TRUE(confirmed->done);
  EXPECT_EQ(confirmed->value, std::optional<std::optional<bool>>(true));

  auto escaped = test::start(AppUtils::showConfirmDialog(home, QStringLiteral("?")));
  ASSERT_TRUE(test::waitUntil([&] { return shownDialog() != nullptr && focusInside(shownDialog()); }, 5000));
  press(Qt::Key_Escape);
  ASSERT_TRUE(escaped->done);
  ASSERT_TRUE(escaped->value.has_value());
  EXPECT_FALSE(escaped->value->has_value());
}

}  // namespace
}  // namespace qorvi::ui
