#include "app/module/example/pages/gallery_lists_section.h"

#include "app/widgets/positioned_list/az_list_view.h"
#include "app/widgets/refresh/load_more_container.h"
#include "app/widgets/refresh/smart_refresh_header.h"
#include "app/widgets/reorderable_list/qorv_sliver_reorderable_list.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "app/widgets/stack/indexed_stacks.h"
#include "app/widgets/stack/slot.h"

#include "app_theme/app_theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace qorvi::module::example {

namespace {

QLabel* listCaption(const QString& text) {
  auto* label = new QLabel(text);
  label->setObjectName(QStringLiteral("listsCaption"));
  return label;
}

QWidget* sliverDemo() {
  auto* view = new ui::SliverScrollView;
  view->setObjectName(QStringLiteral("gallerySliver"));
  view->setFixedSize(220, 200);
  view->addSection(new ui::SliverBox(listCaption(QStringLiteral("顶部内容"))));
  auto* pinned = new ui::SliverFixedHeightDelegate(28, listCaption(QStringLiteral("固定表头 A")));
  pinned->box()->setObjectName(QStringLiteral("galleryPinnedHeader"));
  view->addSection(pinned);
  view->addSection(new ui::SliverList(
      30, [](int) { return 24.0; }, [](int i) { return listCaption(QStringLiteral("行 %1").arg(i)); }));
  view->addSection(new ui::plain::SliverFixedHeightDelegate(28, listCaption(QStringLiteral("固定表头 B"))));
  view->addSection(new ui::SliverList(
      30, [](int) { return 24.0; }, [](int i) { return listCaption(QStringLiteral("行 B%1").arg(i)); }));
  return view;
}

QWidget* stackDemo() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto* stack = new ui::LazyIndexedStack(
      {{[] { return listCaption(QStringLiteral("第一页")); }, "a"},
       {[] { return listCaption(QStringLiteral("第二页")); }, "b"},
       {[] { return listCaption(QStringLiteral("第三页")); }, "c"}},
      0);
  stack->setObjectName(QStringLiteral("galleryLazyStack"));
  stack->setFixedSize(160, 40);
  auto* tabs = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(QString::number(i + 1));
    QObject::connect(button, &QPushButton::clicked, stack, [stack, i] { stack->setIndex(i); });
    tabs->addWidget(button);
  }
  column->addLayout(tabs);
  column->addWidget(stack);

  auto* panelBody = new QWidget;
  auto* panelColumn = new QVBoxLayout(panelBody);
  panelColumn->addWidget(listCaption(QStringLiteral("有槽位启用时显示")));
  auto* scope = new ui::SlotScope(panelBody, QStringLiteral("gallery"));
  auto* slot = new ui::Slot(new QWidget, false, panelBody);
  auto* toggle = new QCheckBox(QStringLiteral("启用槽位"));
  QObject::connect(toggle, &QCheckBox::toggled, slot, [slot](bool on) { slot->setEnable(on); });
  column->addWidget(toggle);
  column->addWidget(scope);
  return box;
}

class Region final : public ui::ISuspensionBean {
public:
  explicit Region(bool first) : _first(first) {}
  [[nodiscard]] bool showSuspension() const override { return _first; }

private:
  bool _first;
};

QWidget* sectionListDemo() {
  std::vector<std::shared_ptr<const ui::ISuspensionBean>> data;
  for (int i = 0; i < 60; ++i) data.push_back(std::make_shared<Region>(i % 6 == 0));
  auto* controller = new ui::ItemScrollController;
  auto* view = new ui::AzListView(
      data, int(data.size()), [](int i) { return listCaption(QStringLiteral("地区 %1").arg(i)); },
      [](int i) { return listCaption(QString(QChar(u'A' + i / 6))); }, controller, 20);
  controller->setParent(view);
  view->setObjectName(QStringLiteral("galleryAzList"));
  view->setFixedSize(200, 200);
  return view;
}

QWidget* refreshDemo() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  for (auto status : {ui::RefreshStatus::idle, ui::RefreshStatus::canRefresh, ui::RefreshStatus::refreshing,
                      ui::RefreshStatus::completed, ui::RefreshStatus::failed}) {
    auto* header = new ui::SmartRefreshCommonHeader;
    header->setStatus(status);
    column->addWidget(header);
  }
  auto* list = new QListWidget;
  for (int i = 0; i < 20; ++i) list->addItem(QStringLiteral("条目 %1").arg(i));
  auto* more = new ui::LoadMoreContainer(list, Qt::Vertical, [list] {
    const int n = list->count();
    for (int i = n; i < n + 10; ++i) list->addItem(QStringLiteral("条目 %1").arg(i));
  });
  more->setFixedHeight(120);
  column->addWidget(more);
  return box;
}

QWidget* reorderDemo() {
  auto names = std::make_shared<QStringList>(
      QStringList{"腾讯控股", "阿里巴巴", "美团", "小米集团", "京东集团", "网易", "百度集团", "快手"});
  ui::QorvSliverReorderableList::Config config;
  config.itemCount = int(names->size());
  config.itemExtent = [](int) { return 32.0; };
  config.paintItem = [names](QPainter& p, const QRectF& r, int i) {
    p.drawText(r.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, names->value(i));
    p.drawText(r.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("≡"));
  };
  config.dragStartAt = [](int, QPointF local, QSizeF size) {
    return local.x() >= size.width() - 32 ? ui::DragStart::immediate : ui::DragStart::delayed;
  };
  auto viewport = std::make_shared<QPointer<QWidget>>();
  config.onReorder = [names, viewport](int from, int to) {
    // newIndex counts the moved row as still in its old place.
    const QString moved = names->takeAt(from);
    names->insert(to > from ? to - 1 : to, moved);
    if (*viewport) (*viewport)->update();
  };
  auto* list = new ui::QorvSliverReorderableList(config);
  *viewport = list->viewport();
  list->setObjectName(QStringLiteral("galleryReorderable"));
  list->setFixedSize(200, 200);
  return list;
}

}  // namespace

QWidget* listsSection() {
  auto* body = new QWidget;
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  row->addWidget(sliverDemo());
  row->addWidget(stackDemo());
  row->addWidget(sectionListDemo());
  row->addWidget(refreshDemo());
  row->addWidget(reorderDemo());
  row->addStretch(1);
  return body;
}

}  // namespace qorvi::module::example
