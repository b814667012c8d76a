#include "app/module/utils/kline/kline_switch.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/utils/kline/kline_setting_descriptions.h"
#include "app/module/utils/kline/kline_type_extension.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app/module/utils/kline_chart/component/utils/kline_multi_lang.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/kline_switch_style.h"
#include "hot_keys/hot_key_widget.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qorvi::module::kline {

using config::statistic::SelfSelectTabEvent;
using profile::KLineType;
using profile::KLineView;
using profile::LineType;
using profile::Restoration;

namespace {

const QString kRestorationHotKey = QStringLiteral("restorationSwitch");

theme::KLineSwitchStyle switchStyleOf(const QWidget* widget) {
  return theme::KLineSwitchStyle::build(theme::AppTheme::of(widget).color());
}

QFont itemFont(const theme::KLineSwitchStyle& st, bool current) {
  QFont f;
  f.setPixelSize(st.itemPixelSize);
  f.setWeight(current ? QFont::Medium : QFont::Normal);
  return f;
}

QFont menuFont(const theme::KLineSwitchStyle& st) {
  QFont f;
  f.setPixelSize(st.menuLabelPixelSize);
  return f;
}

qreal menuButtonWidth(const theme::KLineSwitchStyle& st, const QString& label) {
  const QFontMetricsF metrics(menuFont(st));
  return st.menuButtonPadding + metrics.horizontalAdvance(label) + st.menuGlyphGap + st.menuGlyphSize +
         st.menuButtonPadding;
}

// The chart's text set of the locale the user chose: traditional under HKLang,
// simplified otherwise (English included).
qorvi::kline::KLineMultiLang chartTexts() {
  const l10n::AppLocale& locale = l10n::L10nProvider::shared().locale();
  return qorvi::kline::KLineMultiLang::get(locale.languageCode, locale.countryCode);
}

struct ViewEntry {
  KLineView view;
  const char16_t* simplified;
  const char16_t* traditional;
};
constexpr ViewEntry kViewEntries[] = {
    {KLineView::currentPrice, u"现价线", u"現價線"},
    {KLineView::preClose, u"昨收线", u"昨收線"},
    {KLineView::lowAndHigh, u"高低线", u"高低線"},
};

struct LineTypeEntry {
  LineType type;
  const char16_t* simplified;
  const char16_t* traditional;
  const char16_t* event;
};
constexpr LineTypeEntry kLineTypeEntries[] = {
    {LineType::filled, u"实心蜡烛", u"實心蠟燭", u"实心蜡烛"},
    {LineType::outlet, u"空心蜡烛", u"空心蠟燭", u"空心蜡烛"},
    {LineType::us, u"美图线", u"美圖線", u"美国线"},
    {LineType::line, u"线型图", u"線型圖", u"线型图"},
    {LineType::mountain, u"山型图", u"山型圖", u"山型图"},
};

struct RestorationEntry {
  Restoration value;
  const char16_t* simplified;
  const char16_t* traditional;
};
// In menu order.
constexpr RestorationEntry kRestorationEntries[] = {
    {Restoration::no, u"不复权", u"不複權"},
    {Restoration::pre, u"前复权", u"前複權"},
    {Restoration::post, u"后复权", u"後複權"},
};

QString textOf(const qorvi::kline::KLineMultiLang& lang, const char16_t* simplified, const char16_t* traditional) {
  return lang.text(QString::fromUtf16(simplified), QString::fromUtf16(traditional));
}

bool showsRestoration(const KLineSwitch::Inputs& in) {
  return !in.hideDisplayOptions && !profile::isTimeSharing(in.currentType) && in.currentType != KLineType::fiveDay;
}

}  // namespace

const std::vector<KLineType>& KLineSwitch::head() {
  static const std::vector<KLineType> values{KLineType::preTimeSharing, KLineType::inTimeSharing,
                                             KLineType::postTimeSharing, KLineType::timeSharing};
  return values;
}

const std::vector<KLineType>& KLineSwitch::tail() {
  static const std::vector<KLineType> values = [] {
    std::vector<KLineType> out;
    for (KLineType t : utils::enumValues<KLineType>()) {
      if (!profile::isTimeSharing(t)) out.push_back(t);
    }
    return out;
  }();
  return values;
}

KLineSwitch::Fit KLineSwitch::fit(qreal width) {
  const theme::KLineSwitchStyle st;
  const int count = static_cast<int>(tail().size());
  // Truncated toward zero, as the rule reads; a width under the reserve fits none.
  const double raw = std::trunc((width - st.layoutReserve) / st.itemSlot);
  int visible = static_cast<int>(std::clamp(raw, 0.0, double(count)));
  visible = visible >= 1 ? visible - 1 : 0;
  Fit f;
  f.visible = visible;
  f.overflow.assign(tail().begin() + visible, tail().end());
  f.single = f.overflow.size() == 1;
  return f;
}

std::optional<KLineType> KLineSwitch::overflowShown(const Fit& fit, KLineType current,
                                                    std::optional<KLineType> fallback) {
  if (fit.overflow.empty()) return std::nullopt;
  const auto inOverflow = [&](KLineType t) {
    return std::find(fit.overflow.begin(), fit.overflow.end(), t) != fit.overflow.end();
  };
  if (inOverflow(current)) return current;
  if (fallback && inOverflow(*fallback)) return fallback;
  return fit.overflow.front();
}

KLineType KLineSwitch::phaseShown(KLineType current, std::optional<KLineType> fallback) {
  if (profile::isTimeSharing(current)) return current;
  return fallback.value_or(KLineType::inTimeSharing);
}

KLineSwitch::KLineSwitch(Inputs inputs, QWidget* parent) : QWidget(parent), _inputs(std::move(inputs)) {
  setObjectName(QStringLiteral("klineSwitch"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedHeight(qRound(_inputs.barHeight));
  syncChildren();
  relayout();
  (void)theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    syncChildren();
    relayout();
    update();
  });
  // Labels and menu texts follow the language.
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { relayout(); });
}

KLineSwitch::~KLineSwitch() = default;

void KLineSwitch::setInputs(Inputs inputs) {
  const bool border = inputs.borderless != _inputs.borderless;
  _inputs = std::move(inputs);
  setFixedHeight(qRound(_inputs.barHeight));
  syncChildren();
  relayout();
  if (border) update();
}

QSize KLineSwitch::sizeHint() const { return {qRound(theme::KLineSwitchStyle{}.layoutReserve), qRound(_inputs.barHeight)}; }

QSize KLineSwitch::minimumSizeHint() const { return {0, qRound(_inputs.barHeight)}; }

void KLineSwitch::syncChildren() {
  // The adjustment hot key lives as long as the adjustment menu shows.
  const bool restoration = showsRestoration(_inputs);
  if (restoration && !_restorationHotKey) {
    _restorationHotKey = new hot_keys::SingleHotKeyWidget(kRestorationHotKey, [this] { onRestorationHotKey(); },
                                                          nullptr, this);
    _restorationHotKey->setObjectName(QStringLiteral("restorationHotKey"));
    _restorationHotKey->setGeometry(0, 0, 0, 0);
  } else if (!restoration && _restorationHotKey) {
    delete _restorationHotKey;
    _restorationHotKey = nullptr;
  }
  if (_restorationHotKey) _restorationHotKey->setHotKeysEnabled(_inputs.restorationHotKeyEnabled);

  const qorvi::kline::KLineTheme chartTheme = qorvi::kline::KLineThemeExtension::fromAppTheme(theme::AppTheme::of(this));
  const theme::KLineSwitchStyle st = switchStyleOf(this);
  if (_inputs.showScaleButtons && !_scaleButtons) {
    auto* buttons = new qorvi::kline::KLineScaleButtons(
        chartTheme.headerIconColor, st.background,
        [this](qorvi::kline::MainHeaderEvent e) {
          if (_inputs.onScale) _inputs.onScale(e);
        },
        this);
    buttons->setObjectName(QStringLiteral("klineSwitchScaleButtons"));
    buttons->show();
    _scaleButtons = buttons;
  } else if (!_inputs.showScaleButtons && _scaleButtons) {
    delete _scaleButtons;
    _scaleButtons = nullptr;
  }
  if (auto* buttons = qobject_cast<qorvi::kline::KLineScaleButtons*>(_scaleButtons)) {
    buttons->setColors(chartTheme.headerIconColor, st.background);
  }
}

void KLineSwitch::relayout() {
  ++_layoutPasses;
  const theme::KLineSwitchStyle st;
  const qreal w = width();
  const qreal h = _inputs.barHeight;
  _fit = fit(w);
  // A host re-targeted to another security hands the same inputs: the bar
  // repaints only when what it shows changed.
  const std::vector<Element> before = std::move(_elements);
  _elements.clear();
  qreal x = 0;

  // The time-sharing choice.
  if (_inputs.hasPhase) {
    const KLineType shown = phaseShown(_inputs.currentType, _inputs.phaseMenuDefault);
    const QString label = KLineTypeExtension::description(shown);
    const qreal bw = menuButtonWidth(st, label);
    _elements.push_back({ElementKind::phaseMenu, shown, label, QRectF(x, 0, bw, h), shown == _inputs.currentType});
    x += bw;
  } else {
    _elements.push_back({ElementKind::item, KLineType::timeSharing,
                         KLineTypeExtension::description(KLineType::timeSharing, false), QRectF(x, 0, st.itemSlot, h),
                         _inputs.currentType == KLineType::timeSharing});
    x += st.itemSlot;
  }

  // The periods that fit, and the lone overflow period with them.
  const int items = _fit.visible + (_fit.single ? 1 : 0);
  for (int i = 0; i < items; ++i) {
    const KLineType t = tail()[static_cast<std::size_t>(i)];
    _elements.push_back({ElementKind::item, t, KLineTypeExtension::description(t, _inputs.hasPhase),
                         QRectF(x, 0, st.itemSlot, h), t == _inputs.currentType});
    x += st.itemSlot;
  }
  if (_fit.overflow.size() >= 2) {
    const KLineType shown = *overflowShown(_fit, _inputs.currentType, _inputs.periodMenuDefault);
    const QString label = KLineTypeExtension::description(shown, _inputs.hasPhase);
    const qreal bw = menuButtonWidth(st, label);
    _elements.push_back({ElementKind::periodMenu, shown, label, QRectF(x, 0, bw, h), shown == _inputs.currentType});
    x += bw;
  }

  // The right-hand group, laid from the right edge after the flexible gap.
  qreal right = w;
  if (_inputs.showScaleButtons) right -= st.scaleButtonsWidth;
  std::vector<Element> trailing;
  if (showsRestoration(_inputs)) {
    const QString label = restorationText();
    const qreal bw = menuButtonWidth(st, label);
    right -= bw;
    trailing.push_back({ElementKind::restorationMenu, std::nullopt, label, QRectF(right, 0, bw, h), false});
  }
  if (!_inputs.hideDisplayOptions) {
    const QString label = displayButtonText();
    const qreal bw = menuButtonWidth(st, label);
    right -= bw;
    trailing.push_back({ElementKind::displayMenu, std::nullopt, label, QRectF(right, 0, bw, h), false});
  }
  _elements.insert(_elements.end(), trailing.rbegin(), trailing.rend());

  if (_scaleButtons) {
    _scaleButtons->setGeometry(QRectF(w - st.scaleButtonsWidth, 0, st.scaleButtonsWidth, h).toAlignedRect());
  }
  if (_elements != before) update();
}

const KLineSwitch::Element* KLineSwitch::element(ElementKind kind, std::optional<KLineType> type) const {
  for (const Element& e : _elements) {
    if (e.kind == kind && (!type || e.type == type)) return &e;
  }
  return nullptr;
}

int KLineSwitch::elementAt(QPointF point) const {
  for (std::size_t i = 0; i < _elements.size(); ++i) {
    if (_elements[i].rect.contains(point)) return static_cast<int>(i);
  }
  return -1;
}

QString KLineSwitch::displayButtonText() { return QStringLiteral("展示"); }

QString KLineSwitch::restorationText() const {
  const qorvi::kline::KLineMultiLang lang = chartTexts();
  for (const RestorationEntry& e : kRestorationEntries) {
    if (e.value == _inputs.settings.restoration) return textOf(lang, e.simplified, e.traditional);
  }
  return textOf(lang, kRestorationEntries[0].simplified, kRestorationEntries[0].traditional);
}

std::vector<menu::DTMenuItem> KLineSwitch::menuItems(ElementKind kind) const {
  std::vector<menu::DTMenuItem> items;
  const Inputs& in = _inputs;
  const auto periodEntry = [&](KLineType t, const TypeChanged& after) {
    menu::DTMenuItem item;
    item.title = KLineTypeExtension::optionDescription(t);
    item.isSelect = t == in.currentType;
    item.willCloseDialog = true;
    // Copies: a choice may rebuild or remove the bar.
    item.onItemTap = [t, onChanged = in.onChanged, after] {
      if (onChanged) onChanged(t);
      if (after) after(t);
    };
    return item;
  };
  switch (kind) {
    case ElementKind::item:
      break;
    case ElementKind::phaseMenu:
      for (KLineType t : head()) items.push_back(periodEntry(t, in.onPhaseMenuChanged));
      break;
    case ElementKind::periodMenu:
      for (KLineType t : _fit.overflow) items.push_back(periodEntry(t, in.onPeriodMenuChanged));
      break;
    case ElementKind::displayMenu: {
      const qorvi::kline::KLineMultiLang lang = chartTexts();
      const auto& views = in.settings.views;
      for (const ViewEntry& e : kViewEntries) {
        const bool marked = std::find(views.begin(), views.end(), e.view) != views.end();
        menu::DTMenuItem item;
        item.title = textOf(lang, e.simplified, e.traditional);
        item.isSelect = marked;
        item.willCloseDialog = true;
        item.onItemTap = [view = e.view, marked, onViewChanged = in.onViewChanged,
                          event = QString::fromUtf16(e.simplified)] {
          if (onViewChanged) onViewChanged(view, !marked);
          (void)SelfSelectTabEvent::clickKlineDisplay(event).report();
        };
        items.push_back(std::move(item));
      }
      menu::DTMenuItem lineType;
      lineType.title = textOf(lang, u"线型类型", u"線型類型");
      lineType.isSubItemSelectEnable = true;
      std::vector<menu::DTMenuSubItem> subs;
      for (const LineTypeEntry& e : kLineTypeEntries) {
        menu::DTMenuSubItem sub;
        sub.title = textOf(lang, e.simplified, e.traditional);
        sub.isSelect = e.type == in.settings.lineType;
        sub.onTap = [type = e.type, onLineTypeChanged = in.onLineTypeChanged, event = QString::fromUtf16(e.event)] {
          if (onLineTypeChanged) onLineTypeChanged(type);
          (void)SelfSelectTabEvent::clickKlineDisplay(event).report();
        };
        subs.push_back(std::move(sub));
      }
      lineType.subItems = std::move(subs);
      items.push_back(std::move(lineType));
      break;
    }
    case ElementKind::restorationMenu: {
      const qorvi::kline::KLineMultiLang lang = chartTexts();
      for (const RestorationEntry& e : kRestorationEntries) {
        menu::DTMenuItem item;
        item.title = textOf(lang, e.simplified, e.traditional);
        item.isSelect = e.value == in.settings.restoration;
        item.willCloseDialog = true;
        item.onItemTap = [value = e.value, onRestorationChanged = in.onRestorationChanged] {
          if (onRestorationChanged) onRestorationChanged(value);
        };
        items.push_back(std::move(item));
      }
      break;
    }
  }
  return items;
}

void KLineSwitch::tapElement(int index) {
  if (index < 0 || index >= static_cast<int>(_elements.size())) return;
  const Element e = _elements[static_cast<std::size_t>(index)];
  if (e.kind != ElementKind::item) {
    openMenu(e);
    return;
  }
  const KLineType t = *e.type;
  const TypeChanged onChanged = _inputs.onChanged;
  if (onChanged) onChanged(t);
  (void)TrackEventExtension::eventMsg(t).report();
}

void KLineSwitch::openMenu(const Element& element) {
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  if (!host) return;
  const theme::KLineSwitchStyle st;
  menu::DTMenuShowOptions show;
  show.itemSelectable = true;
  switch (element.kind) {
    case ElementKind::displayMenu: show.itemWidth = st.displayMenuItemWidth; break;
    case ElementKind::restorationMenu: show.itemWidth = st.restorationMenuItemWidth; break;
    default: show.itemWidth = st.periodMenuItemWidth; break;
  }
  show.offsetXOnRTL = element.rect.width();
  show.offsetYOnTTB = element.rect.height();
  menu::DTMenuConfig::show(this, menuItems(element.kind), host->mapFromWidget(this, element.rect.topLeft()), show);
}

void KLineSwitch::onRestorationHotKey() {
  if (!_inputs.restorationHotKeyEnabled || !_inputs.onRestorationChanged) return;
  const auto onRestorationChanged = _inputs.onRestorationChanged;
  onRestorationChanged(RestorationDescription::nextRestoration(_inputs.settings.restoration));
}

void KLineSwitch::paintEvent(QPaintEvent*) {
  const theme::KLineSwitchStyle st = switchStyleOf(this);
  QPainter p(this);
  p.fillRect(rect(), st.background);
  p.setRenderHint(QPainter::Antialiasing);
  if (!_inputs.borderless) {
    p.fillRect(QRectF(0, height() - st.borderWidth, width(), st.borderWidth), st.border);
  }
  p.setRenderHint(QPainter::TextAntialiasing);
  for (const Element& e : _elements) {
    if (e.kind == ElementKind::item) {
      p.setFont(itemFont(st, e.highlighted));
      p.setPen(e.highlighted ? st.accent : st.secondary);
      p.drawText(e.rect, Qt::AlignCenter, e.label);
      continue;
    }
    // The button face: label, gap, drop-down glyph, centred in a 30-high box.
    const QColor colour = e.highlighted ? st.accent : st.muted();
    const QFont font = menuFont(st);
    const qreal labelWidth = QFontMetricsF(font).horizontalAdvance(e.label);
    const QRectF face(e.rect.left() + st.menuButtonPadding, e.rect.center().y() - st.menuButtonHeight / 2,
                      labelWidth, st.menuButtonHeight);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(face, Qt::AlignVCenter | Qt::AlignLeft, e.label);
    const QRectF glyph(face.right() + st.menuGlyphGap, face.center().y() - st.menuGlyphSize / 2, st.menuGlyphSize,
                       st.menuGlyphSize);
    theme::paintIconGlyph(p, glyph, st.menuGlyph, st.menuGlyphSize, colour);
  }
}

void KLineSwitch::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void KLineSwitch::mouseMoveEvent(QMouseEvent* event) {
  setCursor(elementAt(event->position()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void KLineSwitch::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? elementAt(event->position()) : -1;
  event->accept();
}

void KLineSwitch::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = std::exchange(_pressed, -1);
  if (event->button() != Qt::LeftButton || pressed < 0 || elementAt(event->position()) != pressed) return;
  tapElement(pressed);
}

void KLineSwitch::leaveEvent(QEvent* event) {
  unsetCursor();
  QWidget::leaveEvent(event);
}

}  // namespace qorvi::module::kline
