#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_description.h"

#include "app/module/utils/finance/custom_segment.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPaintEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

const theme::HotKeyDescriptionStyle& descriptionStyleOf(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().hotKeyDescription;
}

// The two columns of a row of `width`: names 2 parts, a 1-px divider,
// explanations 5 parts.
std::pair<QRect, QRect> descriptionColumns(const QRect& row, const theme::HotKeyDescriptionStyle& style) {
  const int inner = row.width() - 1;
  const int nameWidth = inner * style.nameWeight / (style.nameWeight + style.detailWeight);
  return {QRect(row.left(), row.top(), nameWidth, row.height()),
          QRect(row.left() + nameWidth + 1, row.top(), inner - nameWidth, row.height())};
}

QStringList descriptionTabTitles(const QWidget* context) {
  QStringList titles;
  for (const HotKeyCategory category : kHotKeyCategories) titles << HotKeyCatalogue::title(category)(context);
  return titles;
}

}  // namespace

// The bordered box: header row painted here, the lists below it.
class HotKeyDescriptionBox final : public QWidget {
public:
  explicit HotKeyDescriptionBox(QWidget* parent) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::HotKeyDescriptionStyle& style = descriptionStyleOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(style.border, style.boxBorder));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), style.boxRadius, style.boxRadius);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect header(1, 1, width() - 2, style.headerHeight);
    const auto [name, detail] = descriptionColumns(header, style);
    p.fillRect(QRect(name.right() + 1, header.top(), 1, header.height()), style.border);
    p.fillRect(QRect(header.left(), header.bottom(), header.width(), 1), style.border);
    QFont font = p.font();
    font.setPixelSize(style.headerPixelSize);
    p.setFont(font);
    p.setPen(style.textFg);
    const l10n::L10n l10n = l10n::L10n::of(this);
    p.drawText(name.adjusted(style.textPadding, 0, -style.textPadding, 0), Qt::AlignLeft | Qt::AlignVCenter,
               l10n.hotKeyDescriptionListKey());
    p.drawText(detail.adjusted(style.textPadding, 0, -style.textPadding, 0), Qt::AlignLeft | Qt::AlignVCenter,
               l10n.hotKeyDescriptionListDetailInfo());
  }
};

HotKeyDescriptionList::HotKeyDescriptionList(HotKeyCategory category, QWidget* parent)
    : QWidget(parent), _category(category) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFixedHeight(sizeHint().height());
}

std::vector<HotKeyDescriptionItem> HotKeyDescriptionList::items() const {
  std::vector<HotKeyDescriptionItem> rows;
  const auto& entries = HotKeyCatalogue::descriptionInfo(_category);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const auto& [id, detail] = entries[k];
    rows.push_back({HotKeyCatalogue::nameText(id, this), detail ? detail(this) : QString(), k % 2 == 1});
  }
  return rows;
}

QRect HotKeyDescriptionList::rowRect(int row) const {
  const theme::HotKeyDescriptionStyle style;
  return {0, row * (style.rowHeight + 1), width(), style.rowHeight};
}

QSize HotKeyDescriptionList::sizeHint() const {
  const theme::HotKeyDescriptionStyle style;
  const int rows = static_cast<int>(HotKeyCatalogue::descriptionInfo(_category).size());
  return {400, rows * (style.rowHeight + 1)};
}

void HotKeyDescriptionList::paintEvent(QPaintEvent* event) {
  const theme::HotKeyDescriptionStyle& style = descriptionStyleOf(this);
  QPainter p(this);
  QFont font = p.font();
  font.setPixelSize(style.textPixelSize);
  p.setFont(font);
  const std::vector<HotKeyDescriptionItem> rows = items();
  for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
    const QRect row = rowRect(k);
    if (!row.adjusted(0, 0, 0, 1).intersects(event->rect())) continue;
    if (rows[k].striped) p.fillRect(row, style.stripeBg);
    const auto [name, detail] = descriptionColumns(row, style);
    p.fillRect(QRect(name.right() + 1, row.top(), 1, row.height()), style.border);
    p.fillRect(QRect(row.left(), row.bottom() + 1, row.width(), 1), style.border);
    p.setPen(style.textFg);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    p.drawText(name.adjusted(style.textPadding, 0, -style.textPadding, 0), flags, rows[k].name);
    p.drawText(detail.adjusted(style.textPadding, 0, -style.textPadding, 0), flags, rows[k].detail);
  }
}

HotKeyDescription::HotKeyDescription(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hotKeyDescription"));
  const theme::HotKeyDescriptionStyle style;
  const theme::HotKeyPageStyle segmentStyle;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(style.margin, style.margin, style.margin, style.margin);
  column->setSpacing(0);

  _segment = new finance::CustomSegment(descriptionTabTitles(this), 0, [this](int index) { selectTab(index); }, this);
  _segment->setFixedSize(segmentStyle.segmentItemWidth * static_cast<int>(kHotKeyCategories.size()),
                         segmentStyle.segmentHeight);
  column->addWidget(_segment, 0, Qt::AlignLeft);

  _tips = new QLabel(this);
  _tips->setObjectName(QStringLiteral("hotKeyDescriptionTips"));
  _tips->setFixedHeight(style.tipsHeight);
  _tips->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QFont tipsFont = _tips->font();
  tipsFont.setPixelSize(style.tipsPixelSize);
  _tips->setFont(tipsFont);
  column->addWidget(_tips);

  _box = new HotKeyDescriptionBox(this);
  auto* boxLayout = new QVBoxLayout(_box);
  boxLayout->setContentsMargins(1, 1 + style.headerHeight, 1, 1);
  _tabs = new QStackedWidget(_box);
  for (const HotKeyCategory category : kHotKeyCategories) {
    auto* scroll = new QScrollArea(_tabs);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new HotKeyDescriptionList(category, scroll);
    _lists.at(static_cast<std::size_t>(category)) = list;
    scroll->setWidget(list);
    _tabs->addWidget(scroll);
  }
  boxLayout->addWidget(_tabs);
  column->addWidget(_box, 1);

  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { retranslate(); });
  (void)theme::AppTheme::repaintOnChange(this);
  retranslate();
}

int HotKeyDescription::currentIndex() const { return _tabs->currentIndex(); }

void HotKeyDescription::selectTab(int index) {
  if (index < 0 || index >= _tabs->count()) return;
  _tabs->setCurrentIndex(index);
  _segment->setSelected(index);
}

HotKeyDescriptionList* HotKeyDescription::list(HotKeyCategory category) const {
  return _lists.at(static_cast<std::size_t>(category));
}

void HotKeyDescription::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) {
    QPalette palette = _tips->palette();
    palette.setColor(QPalette::WindowText, descriptionStyleOf(this).tipsFg);
    _tips->setPalette(palette);
  }
  QWidget::changeEvent(event);
}

void HotKeyDescription::retranslate() {
  _segment->setTitles(descriptionTabTitles(this));
  _tips->setText(l10n::L10n::of(this).hotKeyDescriptionTips());
  update();
}

}  // namespace qorvi::module::main
