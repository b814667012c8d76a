#include "app/module/utils/kline/kline_settings.h"

#include "app/core/controller/app_controller.h"
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/utils/kline/kline_setting_builder.h"
#include "app/module/utils/kline/kline_setting_descriptions.h"
#include "app/module/utils/kline/kline_setting_glyphs.h"
#include "app/module/utils/kline/kline_setting_group.h"
#include "app/module/utils/kline/kline_setting_option.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/sheet/bottom_sheet_container.h"
#include "app/widgets/sheet/qorv_drawer.h"
#include "app/widgets/sheet/sheet_routes.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/kline_setting_style.h"
#include "app_theme/sheet_style.h"
#include "navigator/navigator.h"
#include "navigator/route.h"

#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::module::kline {

using namespace profile;
using l10n::L10n;
using l10n::Msg;

namespace {

// The line between two groups.
class GroupDivider final : public QWidget {
public:
  explicit GroupDivider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto st = theme::klineSettingStyles(theme::AppTheme::of(this).color()).klineSettingPanel;
    QPainter(this).fillRect(QRectF(0, 0, width(), st.groupDividerWidth), st.groupDivider);
  }
};

// Asks for the whole column, so a bottom sheet grows to hold it; it scrolls
// only where the window is shorter.
class SettingScroll final : public QScrollArea {
public:
  using QScrollArea::QScrollArea;
  [[nodiscard]] QSize sizeHint() const override {
    return widget() != nullptr ? widget()->sizeHint() : QScrollArea::sizeHint();
  }
};

char32_t glyphOf(Restoration r) {
  switch (r) {
    case Restoration::pre: return glyph::restorationPre;
    case Restoration::post: return glyph::restorationPost;
    case Restoration::no: return glyph::restorationNo;
  }
  return glyph::restorationNo;
}

char32_t glyphOf(LineType t) {
  switch (t) {
    case LineType::filled: return glyph::lineFilled;
    case LineType::outlet: return glyph::lineOutlet;
    case LineType::us: return glyph::lineUs;
    case LineType::line: return glyph::lineLine;
    case LineType::mountain: return glyph::lineMountain;
  }
  return glyph::lineFilled;
}

// On: added at the end unless present; off: removed; the rest keep their order.
template <class E>
std::vector<E> toggled(std::vector<E> list, E value, bool on) {
  const auto it = std::find(list.begin(), list.end(), value);
  if (on && it == list.end()) list.push_back(value);
  if (!on && it != list.end()) list.erase(it);
  return list;
}

// Writes `change` applied to the handle's current record. The handle's record
// is the one the content was built from, except for the last chosen period,
// which never rebuilds anything and must not be written back stale.
void write(const QPointer<KLineSettingPreference>& preference,
           const std::function<KLineSettingModel(const KLineSettingModel&)>& change) {
  if (!preference) return;
  preference->setValue(change(preference->value()));
}

struct Padding {
  int top;
  int bottom;
};

void addGroup(QVBoxLayout* column, KLineSettingGroup* group, Padding padding, bool divider) {
  auto* box = new QWidget;
  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(0, padding.top, 0, padding.bottom);
  inner->setSpacing(0);
  inner->addWidget(group);
  column->addWidget(box);
  if (divider) column->addWidget(new GroupDivider(column->parentWidget()));
}

}  // namespace

QWidget* KLineSettings::buildSettingContent(QWidget* parent, const KLineSettingModel& settings,
                                            KLineSettingPreference* handle) {
  const QPointer<KLineSettingPreference> preference(handle);
  auto* scroll = new SettingScroll(parent);
  scroll->setObjectName(QStringLiteral("klineSettingContent"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* body = new QWidget;
  body->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  std::vector<QWidget*> views;
  for (const KLineView v : utils::enumValues<KLineView>()) {
    const bool on = std::find(settings.views.begin(), settings.views.end(), v) != settings.views.end();
    views.push_back(new KLineCheckOption(
        on,
        [preference, v](bool checked) {
          write(preference, [&](const KLineSettingModel& s) { return s.copyWith({.views = toggled(s.views, v, checked)}); });
        },
        KLineViewDescription::description(v)));
  }
  std::vector<QWidget*> cross;
  for (const CrossLine c : utils::enumValues<CrossLine>()) {
    const bool on = std::find(settings.crossLine.begin(), settings.crossLine.end(), c) != settings.crossLine.end();
    cross.push_back(new KLineCheckOption(
        on,
        [preference, c](bool checked) {
          write(preference,
                [&](const KLineSettingModel& s) { return s.copyWith({.crossLine = toggled(s.crossLine, c, checked)}); });
        },
        CrossLineDescription::description(c)));
  }
  std::vector<QWidget*> restorations;
  for (const Restoration r : utils::enumValues<Restoration>()) {
    restorations.push_back(new KLineButtonOption(glyphOf(r), RestorationDescription::description(r),
                                                 settings.restoration == r, [preference, r](bool) {
                                                   write(preference, [&](const KLineSettingModel& s) {
                                                     return s.copyWith({.restoration = r});
                                                   });
                                                 }));
  }
  std::vector<QWidget*> lines;
  for (const LineType t : utils::enumValues<LineType>()) {
    lines.push_back(new KLineButtonOption(glyphOf(t), LineTypeDescription::description(t), settings.lineType == t,
                                          [preference, t](bool) {
                                            write(preference, [&](const KLineSettingModel& s) {
                                              return s.copyWith({.lineType = t});
                                            });
                                          }));
  }
  addGroup(column, new KLineSettingGroup(L10n::text(Msg::newsTab_kline_setting), 10, std::move(views)), {0, 10}, true);
  addGroup(column, new KLineSettingGroup(L10n::text(Msg::newsTab_crosshair_setting), 10, std::move(cross)), {15, 10},
           true);
  addGroup(column, new KLineSettingGroup(L10n::text(Msg::newsTab_fuquan_setting), 18, std::move(restorations)),
           {15, 18}, true);
  addGroup(column, new KLineSettingGroup(L10n::text(Msg::newsTab_linear_type), 18, std::move(lines)), {15, 18},
           false);
  column->addStretch(1);
  scroll->setWidget(body);
  // setWidget turns the body's background on: the panel's own shows through.
  body->setAutoFillBackground(false);
  return scroll;
}

ui::SlidingPanel* KLineSettings::create(int turns, QWidget* parent) {
  auto* builder = new KLineSettingBuilder(&KLineSettings::buildSettingContent);
  builder->setObjectName(QStringLiteral("klineSettingBuilder"));
  if (turns % 2 == 0) {
    // The sheet spans the window: the groups keep the drawer's side margins.
    auto* framed = new QWidget;
    auto* layout = new QVBoxLayout(framed);
    const int side = theme::DrawerStyle{}.padding.left();
    layout->setContentsMargins(side, 0, side, 0);
    layout->addWidget(builder);
    return new ui::BottomSheetContainer(framed, parent);
  }
  return new ui::QORVDrawer(builder, {.showClose = true, .alignment = Qt::AlignRight | Qt::AlignTop}, parent);
}

QCoro::Task<void> KLineSettings::show(QWidget* context, int turns) {
  navigator::Navigator* nav = context != nullptr ? navigator::Navigator::of(context) : nullptr;
  if (nav == nullptr) {
    if (controller::AppController* app = controller::AppController::instance()) nav = app->navigatorKey().currentState();
  }
  if (nav == nullptr) {
    app_core::QORVLog::error(QStringLiteral("chart settings: no navigator to show them on"));
    co_return;
  }
  navigator::RoutePtr route =
      ui::sheetRoute(QStringLiteral("kline_settings"), [turns](QWidget* parent) { return create(turns, parent); });
  QCoro::Task<QVariant> closed = nav->push(route);
  co_await std::move(closed);
}

}  // namespace qorvi::module::kline
