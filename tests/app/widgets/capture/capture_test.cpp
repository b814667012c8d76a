#include "app/core/storage/app_storage.h"
#include "app/widgets/capture/capture_controller.h"

#include "async/spawn.h"
#include "clock/fake_clock.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

class Fill final : public QWidget {
public:
  explicit Fill(QColor color) : _color(color) {}

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), _color); }

private:
  QColor _color;
};

QList<int> indexes(const CaptureController& controller) {
  QList<int> out;
  for (const CaptureKey& key : controller.keys()) out.append(key.index);
  return out;
}

TEST(CaptureDetector, DelegatesIndexTheirItemsAndRegisterEvenEmptyOnes) {
  CaptureController controller;
  CaptureChildListDelegate list({new QWidget, new QWidget, new QWidget}, &controller);
  QWidget host;
  for (int i = 0; i < list.childCount(); ++i) list.build(i, &host);
  EXPECT_EQ(indexes(controller), (QList<int>{1000, 1001, 1002}));

  CaptureController second;
  CaptureChildBuilderDelegate builder([](int i) { return i == 1 ? nullptr : new QWidget; }, 5, 2, &second);
  CaptureDetector* first = builder.build(0, &host);
  CaptureDetector* empty = builder.build(1, &host);
  EXPECT_EQ(first->captureKey().index, 5);
  ASSERT_NE(empty->child(), nullptr);  // an empty box
  EXPECT_EQ(indexes(second), (QList<int>{5, 6}));
  EXPECT_EQ(first->captureKey().key->label(), QStringLiteral("5"));
  // Two keys made from one index are different keys.
  EXPECT_FALSE(CaptureKey::create(5) == first->captureKey());
}

TEST(CaptureDetector, DisablingThenEnablingAppendsTheSameKeyLastAndDisposalUnregisters) {
  CaptureController controller;
  auto* a = new CaptureDetector(new QWidget, {.controller = &controller, .index = 1});
  auto* b = new CaptureDetector(new QWidget, {.controller = &controller, .index = 2});
  const CaptureKey key = a->captureKey();
  a->updateOptions({.enabled = false, .controller = &controller, .index = 1});
  EXPECT_EQ(indexes(controller), QList<int>{2});
  a->updateOptions({.enabled = true, .controller = &controller, .index = 1});
  EXPECT_EQ(indexes(controller), (QList<int>{2, 1}));
  EXPECT_TRUE(controller.keys().last() == key);

  // A new index is a new key in the same place of the order.
  a->updateOptions({.enabled = true, .controller = &controller, .index = 7});
  EXPECT_EQ(indexes(controller), (QList<int>{2, 7}));
  // Moving to another controller takes the key along.
  CaptureController other;
  b->updateOptions({.enabled = true, .controller = &other, .index = 2});
  EXPECT_EQ(indexes(controller), QList<int>{7});
  EXPECT_EQ(indexes(other), QList<int>{2});
  delete a;
  delete b;
  EXPECT_TRUE(controller.keys().isEmpty());
  EXPECT_TRUE(other.keys().isEmpty());
}

TEST(CaptureDetector, ADetectorMadeBeforeItsPageIsRegisteredOnceWhenPlaced) {
  // Made disabled without a controller (before it sits in its page), then
  // given the page's controller and enabled in one step, as a tab does when shown.
  CaptureController controller;
  auto* detector = new CaptureDetector(new QWidget, {.enabled = false, .controller = nullptr, .index = 3000});
  detector->updateOptions({.enabled = true, .controller = &controller, .index = 3000});
  EXPECT_EQ(indexes(controller), QList<int>{3000});
  detector->updateOptions({.enabled = true, .controller = &controller, .index = 3000});
  EXPECT_EQ(indexes(controller), QList<int>{3000});
  detector->updateOptions({.enabled = false, .controller = nullptr, .index = 3000});
  EXPECT_TRUE(controller.keys().isEmpty());
  delete detector;
}

TEST(CaptureDetector, AControllerGoneBeforeItsDetectorsIsLeftAlone) {
  auto* controller = new CaptureController;
  QWidget page;
  auto* detector = new CaptureDetector(new QWidget, {.controller = controller, .index = 1}, &page);
  delete controller;
  detector->updateOptions({.enabled = false, .controller = nullptr, .index = 2});
  delete detector;
  SUCCEED();
}

TEST(CaptureController, TheProviderHandsItsControllerDown) {
  CaptureController controller;
  auto* leaf = new QWidget;
  auto* middle = new QWidget;
  auto* inner = new QWidget(middle);
  leaf->setParent(inner);
  CaptureControllerProvider provider(&controller, middle);
  EXPECT_EQ(CaptureController::of(leaf), &controller);
  QWidget outside;
  EXPECT_EQ(CaptureController::of(&outside), nullptr);
}

TEST(CaptureController, CapturesAtThePixelRatioAndGivesNothingForAGoneDetector) {
  CaptureController controller;
  auto* detector = new CaptureDetector(new Fill(QColor(0x20, 0x80, 0xE0)), {.controller = &controller, .index = 3});
  detector->resize(200, 100);
  const auto key = detector->captureKey().key;
  const std::optional<QByteArray> png = QCoro::waitFor(CaptureController::captureAsData(key, 0.3));
  ASSERT_TRUE(png.has_value());
  const QImage image = QImage::fromData(*png, "PNG");
  EXPECT_EQ(image.size(), QSize(60, 30));
  EXPECT_EQ(image.pixelColor(30, 15), QColor(0x20, 0x80, 0xE0));

  delete detector;
  EXPECT_EQ(QCoro::waitFor(CaptureController::captureAsData(key, 0.3)), std::nullopt);
}

TEST(CaptureController, AFileWithoutAPathIsNamedByTheTimeInTheDocumentsFolderAfter20Ms) {
  QTemporaryDir folder;
  core::AppStorage::instance().setFolder(folder.path());
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  CaptureDetector detector(new Fill(Qt::red), {.index = 1});
  detector.resize(40, 20);
  bool done = false;
  async::spawn([&]() -> QCoro::Task<void> {
    QCoro::Task<void> writing = CaptureController::captureAsFile(detector.captureKey().key, QString());
    co_await std::move(writing);
    done = true;
  });
  time.advance(std::chrono::milliseconds(19));
  EXPECT_FALSE(done);
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
  time.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(done);
  const QStringList files = QDir(folder.path()).entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{13}\\.png$")).match(files.front()).hasMatch()) << files.front().toStdString();
  EXPECT_EQ(files.front(), QStringLiteral("%1.png").arg(time.msSinceEpoch()));
  EXPECT_EQ(QImage(QDir(folder.path()).filePath(files.front())).size(), QSize(40, 20));

  // A path that cannot be written is logged and the call still completes.
  done = false;
  async::spawn([&]() -> QCoro::Task<void> {
    QCoro::Task<void> writing =
        CaptureController::captureAsFile(detector.captureKey().key, folder.filePath(QStringLiteral("no/such/dir/x.png")));
    co_await std::move(writing);
    done = true;
  });
  time.advance(std::chrono::milliseconds(20));
  EXPECT_TRUE(done);
  core::AppStorage::instance().setFolder(QString());
}

}  // namespace
}  // namespace qorvi::ui
