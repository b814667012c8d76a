// How the guide's steps paint over the workspace, in both themes: the dim
// layer, the white marker, the card in the light theme's colours whatever the
// theme, its header, the running animation, the texts and the dots.
#include "app/widgets/loading/loading_init.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "guide_fixture.h"
#include "state/provider_scope.h"

#include <QMovie>
#include <QPainter>
#include <set>

namespace qorvi::module::custom::test {
namespace {

bool near(const QColor& a, const QColor& b, int tolerance = 3) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of `box` within 60 of `colour`.
int inkOf(const QImage& image, const QRect& box, const QColor& colour) {
  int ink = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (near(image.pixelColor(x, y), colour, 60)) ++ink;
    }
  }
  return ink;
}

class GuideRender : public GuideFixture, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::Options o;
    o.defaultThemeType = GetParam() ? &theme::pcLightTheme() : &theme::pcDarkTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
    state::ProviderScope::of(&f.host).provide(appTheme.get());
    GuideFixture::SetUp();
  }
  std::unique_ptr<theme::AppTheme> appTheme;
};

TEST_P(GuideRender, EachStepOverTheDimmedWorkspace) {
  openPage();
  ASSERT_TRUE(guide().isShowing());
  const theme::CustomGuideStyle& s = GuideStepView::style();
  std::vector<QColor> dimmed;
  for (int step = 0; step < 4; ++step) {
    GuideStepView* view = shownStep();
    ASSERT_NE(view, nullptr) << step;
    // A later frame of the animation.
    f.time.advance(std::chrono::milliseconds(400));
    QTest::qWait(300);
    overlay::test::OverlayFixture::flush();
    const QImage image = f.host.grab().toImage();
    const QPoint at = f.host.rectOf(view).topLeft().toPoint();
    auto pixel = [&](QPointF p) { return image.pixelColor((at + p.toPoint())); };
    const QRectF card = view->cardRect();
    // The card's panel and header are the light theme's in both themes.
    EXPECT_TRUE(near(pixel(QPointF(card.left() + 8, card.bottom() - 60)), s.cardFill)) << step;
    EXPECT_TRUE(near(pixel(QPointF(card.right() - 30, s.headerHeight / 2)), s.headerFill)) << step;
    // The marker's white circle round the step's marker.
    const QRectF marker = view->markerRect();
    EXPECT_TRUE(near(pixel(QPointF(marker.left() + 6, marker.center().y())), Qt::white)) << step;
    const QRect inner = QRectF(marker.translated(at)).adjusted(14, 14, -14, -14).toRect();
    EXPECT_LT(inkOf(image, inner, Qt::white), inner.width() * inner.height() - 6) << step;
    if (step == 1) EXPECT_GT(inkOf(image, inner, s.linkedFill), 20);
    // The animation shows a frame: the drawn toolbar across its top.
    const QRect animation = view->animationRect().translated(at).toRect();
    int bar = 0;
    for (int x = animation.left(); x <= animation.right(); ++x) bar += near(image.pixelColor(x, animation.top() + 2), QColor(0xE4, 0xE6, 0xEB)) ? 1 : 0;
    EXPECT_GT(bar, animation.width() / 3) << step;
    // The current dot in the highlight colour, the others grey; the action text.
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(near(pixel(view->dotRect(i).center()), i == step ? s.highlight : s.dotFg, 12)) << step << " " << i;
    }
    EXPECT_GT(inkOf(image, view->nextRect().translated(at).toRect(), s.highlight), 10) << step;
    EXPECT_EQ(view->previousRect().isEmpty(), step == 0);
    // Texts in the card's text area.
    const QRect texts(at.x() + int(card.left() + s.margin), at.y() + int(view->animationRect().bottom() + s.margin),
                      int(card.width() - 2 * s.margin), 60);
    EXPECT_GT(inkOf(image, texts, s.headingFg), 20) << step;
    dimmed.push_back(image.pixelColor(700, 780));
    if (step < 3) {
      guide().nextStep();
      settle();
    }
  }
  // Away from the card the page was dimmed to half; closed, it shows plain.
  guide().closeGuide();
  settle();
  const QColor plain = f.host.grab().toImage().pixelColor(700, 780);
  for (const QColor& d : dimmed) {
    EXPECT_TRUE(near(d, QColor(plain.red() / 2, plain.green() / 2, plain.blue() / 2), 8))
        << d.name().toStdString() << " over " << plain.name().toStdString();
  }
}

// Widgets that get a paint event, by object name (class name when unnamed).
class PaintCounter final : public QObject {
public:
  PaintCounter() { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  std::multiset<std::string> painted;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const QString name = watched->objectName();
      painted.insert((name.isEmpty() ? QString::fromLatin1(watched->metaObject()->className()) : name).toStdString());
    }
    return false;
  }
};

const std::string kPicture = "customGuidePicture";

// Waits until the workspace's cards are done loading: nothing but the
// animation painted for 300 ms.
void waitUntilOnlyTheAnimationPaints() {
  int quiet = 0;
  for (int i = 0; i < 50 && quiet < 3; ++i) {
    PaintCounter counter;
    QTest::qWait(100);
    overlay::test::OverlayFixture::flush();
    quiet = counter.painted.size() == counter.painted.count(kPicture) ? quiet + 1 : 0;
  }
}

using GuidePaint = GuideFixture;

TEST_F(GuidePaint, ANewFrameOfTheAnimationRepaintsTheAnimationAlone) {
  // As in the main window: the loading layer above every popover.
  ui::LoadingController loading(f.time);
  const overlay::OverlayEntryPtr loadingLayer = ui::LoadingInit::install(f.host, loading);
  openPage();
  ASSERT_TRUE(guide().isShowing());
  for (const GuideType type : {GuideType::toolbox, GuideType::linked}) {
    GuideStepView* view = shownStep();
    ASSERT_NE(view, nullptr) << int(type);
    QMovie* movie = anchorOf(type)->movie();
    ASSERT_EQ(movie->state(), QMovie::Running);
    waitUntilOnlyTheAnimationPaints();
    std::multiset<std::string> painted;
    int frames = 0;
    {
      PaintCounter counter;
      QObject::connect(movie, &QMovie::frameChanged, &counter, [&frames] { ++frames; });
      // Frames come every 120 ms on the movie's own timer.
      QTest::qWait(700);
      overlay::test::OverlayFixture::flush();
      painted = counter.painted;
    }
    ASSERT_GE(frames, 3) << int(type);
    EXPECT_EQ(std::set<std::string>(painted.begin(), painted.end()), std::set<std::string>{kPicture})
        << int(type) << ": " << painted.size() << " paints for " << frames << " frames";
    EXPECT_GE(painted.count(kPicture), 3u) << int(type);
    // The frame shows on the card's ground, as the card drew it.
    const QRect animation = view->animationRect().translated(f.host.rectOf(view).topLeft()).toRect();
    QImage expected(animation.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(GuideStepView::style().cardFill);
    {
      QPainter p(&expected);
      p.drawPixmap(0, 0, movie->currentPixmap());
    }
    EXPECT_EQ(f.host.grab(animation).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected)
        << int(type);
    guide().nextStep();
    settle();
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, GuideRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::custom::test
