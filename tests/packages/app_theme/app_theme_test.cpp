// The engine's theme state: start-up resolution, selection, reversal, the
// stored settings and what readers see.
#include "app_theme/app_theme.h"
#include "app_theme/system_brightness.h"
#include "app_theme/theme_preferences.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "state/provider_scope.h"
#include "storage/preferences.h"
#include "support/store_write_lock.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDBusConnection>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace qorvi;
using namespace qorvi::theme;

// The system's appearance as a test sets it.
class FakeBrightness final : public SystemBrightness {
public:
  Brightness value = Brightness::light;
  int asked = 0;
  QCoro::Task<Brightness> platformBrightness() override {
    ++asked;
    co_return value;
  }
  void change(Brightness next) {
    value = next;
    Q_EMIT changed();
  }
};

struct Fixture {
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();

  std::unique_ptr<AppTheme> make(std::shared_ptr<SystemBrightness> brightness = nullptr,
                                 const ThemeType* defaultType = &pcLightTheme()) {
    AppTheme::Options o;
    o.preferences = prefs;
    o.brightness = std::move(brightness);
    o.defaultThemeType = defaultType;
    o.defaultLightTheme = &pcLightTheme();
    o.defaultDarkTheme = &pcDarkTheme();
    o.applyToApplication = false;
    return std::make_unique<AppTheme>(std::move(o));
  }
};

int countNotifications(AppTheme& theme, QObject* context, int* counter) {
  theme.listen(context, [counter] { ++*counter; });
  return *counter;
}

TEST(AppTheme, StartUpResolutionTable) {
  enum class System { light, dark, noPortal };
  struct Case {
    std::optional<QString> follow;  // stored text of the follow-system setting
    std::optional<QString> stored;  // stored kind name
    System system;
    const ThemeType* defaultType;
    const ThemeType* expected;
  };
  const ThemeType* L = &pcLightTheme();
  const ThemeType* D = &pcDarkTheme();
  const Case cases[] = {
      // Following the system: the system decides, whatever is stored.
      {"true", "white", System::dark, L, D},
      {"true", "dark", System::light, L, L},
      {"true", std::nullopt, System::dark, L, D},
      {"true", "dark", System::noPortal, D, L},
      // Anything but exactly "true" is off: the stored kind, else the default.
      {"false", "dark", System::light, L, D},
      {"TRUE", "dark", System::dark, L, D},
      {std::nullopt, "white", System::dark, D, L},
      {std::nullopt, std::nullopt, System::dark, D, D},
      {std::nullopt, std::nullopt, System::light, L, L},
      {"false", "blue", System::dark, D, D},
      {"false", "blue", System::light, L, L},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row++);
    Fixture f;
    if (c.follow) {
      ASSERT_TRUE(f.prefs->setString(ThemePreferences::kFollowSystemKey, *c.follow).ok());
    }
    if (c.stored) {
      ASSERT_TRUE(f.prefs->setString(ThemePreferences::kThemeTypeKey, *c.stored).ok());
    }
    std::shared_ptr<SystemBrightness> brightness;
    if (c.system == System::noPortal) {
      // A bus nobody answers on: the portal is absent.
      brightness = std::make_shared<PortalBrightness>(QDBusConnection(QStringLiteral("qorvi-no-such-bus")));
    } else {
      auto fake = std::make_shared<FakeBrightness>();
      fake->value = c.system == System::dark ? Brightness::dark : Brightness::light;
      brightness = fake;
    }
    auto theme = f.make(brightness, c.defaultType);
    ASSERT_TRUE(test::waitUntil([&] { return theme->raiseFallReverseSetting().has_value(); }));
    EXPECT_EQ(&theme->themeType(), c.expected);
    EXPECT_EQ(currentThemeType(), c.expected);
    // The resolved kind is saved again.
    EXPECT_EQ(f.prefs->getString(ThemePreferences::kThemeTypeKey), c.expected->name());
  }
}

TEST(AppTheme, StartUpNotifiesOnceAndLoadsTheStoredReversal) {
  Fixture f;
  ASSERT_TRUE(f.prefs->setBool(ThemePreferences::kRaiseFallReverseKey, true).ok());
  ASSERT_TRUE(f.prefs->setString(ThemePreferences::kFollowSystemKey, QStringLiteral("true")).ok());
  auto late = std::make_shared<FakeBrightness>();
  late->value = Brightness::dark;
  auto theme = f.make(late);
  // Settled already: the fake answers at once. Rerunning start-up (as the
  // login page does after a cache reset) tells the listeners once.
  EXPECT_EQ(&theme->themeType(), &pcDarkTheme());
  EXPECT_EQ(theme->raiseFallReverseSetting(), std::optional<bool>(true));
  EXPECT_TRUE(theme->color().reverse);
  QObject context;
  int notified = 0;
  countNotifications(*theme, &context, &notified);
  async::blockingWait(theme->initConfig());
  EXPECT_EQ(notified, 1);
}

TEST(AppTheme, SelectionNotifiesOnceSavesAndSkipsTheKindInForce) {
  Fixture f;
  auto theme = f.make();
  QObject context;
  int notified = 0;
  countNotifications(*theme, &context, &notified);

  theme->setThemeType(pcDarkTheme());
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(&theme->themeType(), &pcDarkTheme());
  EXPECT_EQ(theme->color().background.rgba(), 0xFF14161Au);
  EXPECT_EQ(f.prefs->getString(ThemePreferences::kThemeTypeKey), QStringLiteral("dark"));

  ASSERT_TRUE(f.prefs->remove(ThemePreferences::kThemeTypeKey).ok());
  theme->setThemeType(pcDarkTheme());
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(f.prefs->containsKey(ThemePreferences::kThemeTypeKey));
}

TEST(AppTheme, SelectionNeverWaitsForTheStoreAndTheLastOneIsKept) {
  test::TempDir dir;
  const QString path = dir.file(QStringLiteral("prefs.db"));
  storage::Preferences::Options options;
  options.busyTimeoutMs = 30000;
  AppTheme::Options o;
  o.preferences = storage::Preferences::open(path, options).value();
  o.defaultThemeType = &pcLightTheme();
  o.defaultLightTheme = &pcLightTheme();
  o.defaultDarkTheme = &pcDarkTheme();
  o.applyToApplication = false;
  std::shared_ptr<storage::Preferences> prefs = o.preferences;
  auto theme = std::make_unique<AppTheme>(std::move(o));
  {
    test::StoreWriteLock busy(path);
    theme->setThemeType(pcDarkTheme());
    theme->setReverseRaiseFallColor(true);
    theme->setThemeType(pcLightTheme());
    theme->setReverseRaiseFallColor(false);
    EXPECT_TRUE(busy.held()) << "a selection waited for the store";
    EXPECT_EQ(&theme->themeType(), &pcLightTheme());
  }
  prefs->flush();
  auto stored = storage::Preferences::open(path).value();
  EXPECT_EQ(stored->getString(ThemePreferences::kThemeTypeKey), QStringLiteral("white"));
  EXPECT_EQ(stored->getBool(ThemePreferences::kRaiseFallReverseKey), std::optional<bool>(false));
}

TEST(AppTheme, WatchersRunOncePerSwitch) {
  Fixture f;
  auto theme = f.make();
  QWidget page;
  state::ProviderScope::of(&page).provide(theme.get());
  int runs = 0;
  AppTheme::watch(&page, [&](AppTheme& t) {
    ++runs;
    EXPECT_EQ(&t, theme.get());
  });
  theme->setThemeType(pcDarkTheme());
  ASSERT_TRUE(test::waitUntil([&] { return runs > 0; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(&AppTheme::of(&page), theme.get());
}

TEST(AppTheme, ReversalSurvivesSwitchingKindsAndIsSaved) {
  Fixture f;
  auto theme = f.make();
  QObject context;
  int notified = 0;
  countNotifications(*theme, &context, &notified);
  theme->setReverseRaiseFallColor(true);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(f.prefs->getBool(ThemePreferences::kRaiseFallReverseKey), std::optional<bool>(true));
  EXPECT_TRUE(theme->color().reverse);
  theme->setThemeType(pcDarkTheme());
  theme->setThemeType(pcLightTheme());
  EXPECT_TRUE(theme->color().reverse);
  EXPECT_EQ(theme->color().raiseFall(1.0), theme->color().fall);
  const QColor fall = theme->color().fall;
  const QColor rise = theme->color().raise;
  EXPECT_EQ(theme->raiseFall(fall, rise), fall);
  EXPECT_EQ(theme->raiseFall(fall, rise, true), rise);
  theme->setReverseRaiseFallColor(false);
  EXPECT_EQ(theme->raiseFall(fall, rise), rise);
  EXPECT_EQ(theme->raiseFall(fall, rise, true), fall);
}

TEST(AppTheme, ThemedPathsAndPickers) {
  Fixture f;
  auto theme = f.make();
  const QString logo = QStringLiteral("assets/images/[theme]/logo.svg");
  EXPECT_EQ(theme->svg(logo), QStringLiteral("assets/images/white/logo.svg"));
  EXPECT_EQ(theme->assets(QStringLiteral("a/[theme]/b/[theme].png")), QStringLiteral("a/white/b/[theme].png"));
  EXPECT_EQ(theme->assets(QStringLiteral("assets/plain.png")), QStringLiteral("assets/plain.png"));
  EXPECT_EQ(theme->resolution(1, 2), 1);
  EXPECT_EQ(theme->resolution(1, 2, std::optional<int>(3)), 3);
  EXPECT_EQ(theme->themePicker(QStringLiteral("d"), QStringLiteral("l")), QStringLiteral("l"));
  EXPECT_EQ(theme->colorPicker(0xFF000000, 0xFFFFFFFF).rgba(), 0xFFFFFFFFu);
  theme->setThemeType(pcDarkTheme());
  EXPECT_EQ(theme->svg(logo), QStringLiteral("assets/images/dark/logo.svg"));
  EXPECT_EQ(AppTheme::assetsFor(logo, lightTheme()), QStringLiteral("assets/images/white/logo.svg"));
  EXPECT_EQ(theme->resolution(1, 2, std::optional<int>(3)), 2);
  EXPECT_EQ(theme->colorPicker(0xFF000000, 0xFFFFFFFF).rgba(), 0xFF000000u);
}

TEST(AppTheme, FollowsTheSystemOnlyWhenAsked) {
  Fixture f;
  auto brightness = std::make_shared<FakeBrightness>();
  auto theme = f.make(brightness);
  QObject context;
  int notified = 0;
  countNotifications(*theme, &context, &notified);
  brightness->change(Brightness::dark);
  EXPECT_EQ(&theme->themeType(), &pcLightTheme());
  EXPECT_EQ(notified, 0);

  ASSERT_TRUE(ThemePreferences::saveFollowSystem(f.prefs.get(), true));
  brightness->change(Brightness::dark);
  EXPECT_EQ(&theme->themeType(), &pcDarkTheme());
  // Told even when the kind stays the same.
  brightness->change(Brightness::dark);
  EXPECT_EQ(notified, 2);
}

TEST(AppTheme, WithoutAStoreEverythingReadsAsAbsent) {
  AppTheme::Options o;
  o.defaultThemeType = &pcDarkTheme();
  o.defaultLightTheme = &pcLightTheme();
  o.defaultDarkTheme = &pcDarkTheme();
  o.applyToApplication = false;
  AppTheme theme(std::move(o));
  EXPECT_EQ(&theme.themeType(), &pcDarkTheme());
  EXPECT_EQ(theme.raiseFallReverseSetting(), std::optional<bool>(false));
  theme.setThemeType(pcLightTheme());
  EXPECT_EQ(&theme.themeType(), &pcLightTheme());
  EXPECT_EQ(&AppTheme::instance(), &theme);
}

TEST(AppTheme, AppliesFusionAndItsPaletteToTheApplication) {
  Fixture f;
  AppTheme::Options o;
  o.preferences = f.prefs;
  o.defaultThemeType = &pcDarkTheme();
  o.defaultLightTheme = &pcLightTheme();
  o.defaultDarkTheme = &pcDarkTheme();
  AppTheme theme(std::move(o));
  EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFF14161Au);
  EXPECT_EQ(QApplication::palette().color(QPalette::Text), theme.color().primaryText);
  theme.setThemeType(pcLightTheme());
  EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFFF8F8F8u);
  EXPECT_EQ(QApplication::font().families().value(0), QStringLiteral("qorvi"));
}

// Counts the paint events of the widgets it watches.
class PaintCounter final : public QObject {
public:
  std::map<QObject*, int> paints;

protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints[o];
    return false;
  }
};

TEST(AppTheme, ASwitchRecoloursEveryStockWidgetWithOnePaintEach) {
  Fixture f;
  AppTheme::Options o;
  o.preferences = f.prefs;
  o.defaultThemeType = &pcDarkTheme();
  o.defaultLightTheme = &pcLightTheme();
  o.defaultDarkTheme = &pcDarkTheme();
  AppTheme theme(std::move(o));
  QWidget window;
  auto* grid = new QGridLayout(&window);
  std::vector<QWidget*> stock;
  for (int i = 0; i < 12; ++i) {
    QWidget* w = nullptr;
    switch (i % 4) {
      case 0: w = new QLabel(QStringLiteral("00700")); break;
      case 1: w = new QLineEdit(QStringLiteral("腾讯")); break;
      case 2: w = new QPushButton(QStringLiteral("买入")); break;
      default: {
        // Nested: the palette reaches grandchildren too.
        auto* box = new QWidget;
        (new QVBoxLayout(box))->addWidget(new QLabel(QStringLiteral("inner")));
        stock.push_back(box->findChild<QLabel*>());
        w = box;
      }
    }
    stock.push_back(w);
    grid->addWidget(w, i / 4, i % 4);
  }
  window.resize(400, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  PaintCounter counter;
  for (QWidget* w : stock) w->installEventFilter(&counter);

  for (const ThemeType* next : {&pcLightTheme(), &pcDarkTheme()}) {
    counter.paints.clear();
    theme.setThemeType(*next);
    QCoreApplication::processEvents();
    const QColor background = theme.customTheme().qtPalette().color(QPalette::Window);
    const QColor text = theme.customTheme().qtPalette().color(QPalette::Text);
    for (QWidget* w : stock) {
      SCOPED_TRACE(w->metaObject()->className());
      EXPECT_EQ(w->palette().color(QPalette::Window), background);
      EXPECT_EQ(w->palette().color(QPalette::Text), text);
      EXPECT_EQ(counter.paints[w], 1);  // repainted, and only once
    }
  }
}

}  // namespace
