#include "app/module/example/pages/gallery_mini_charts_section.h"

#include "app/module/utils/charts/mini_chart/mini_chart.h"
#include "app/module/utils/charts/tree_map/tree_map.h"
#include "app_theme/app_theme.h"
#include "app_theme/mini_chart_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::example {

namespace {

namespace c = qorvi::charts;

// A trading day of five-minute closes around `preClose`, drifting by `drift`
// over the day; `points` of 66 slots are filled.
c::SharedPoints dayOf(double preClose, double drift, int points, int phase) {
  auto out = std::make_shared<std::vector<c::DataModel>>();
  const QDateTime open(QDate(2024, 3, 5), QTime(9, 30));
  for (int i = 0; i < points; ++i) {
    const double t = double(i) / 65.0;
    const double value = preClose * (1 + drift * t + 0.006 * std::sin(i * 0.45 + phase) + 0.003 * std::sin(i * 1.3));
    out->push_back({open.addSecs(300 * (i + 1)), std::round(value * 1000) / 1000});
  }
  return out;
}

// A tile of the tree map: a security's name and change on its colour.
class Tile final : public QWidget {
public:
  Tile(QString name, double change) : _name(std::move(name)), _change(change) {
    setObjectName(QStringLiteral("galleryTreeTile_") + _name);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::TreeMapStyle style = theme::miniChartStyles(theme::AppTheme::of(this).color()).treeMap;
    QPainter p(this);
    p.fillRect(rect(), _change >= 0 ? style.rise : style.fall);
    p.setPen(style.tileText);
    const QString text = _name + u'\n' + (_change >= 0 ? QStringLiteral("+") : QString()) +
                         QString::number(_change, 'f', 2) + u'%';
    p.drawText(rect(), Qt::AlignCenter, text);
  }

private:
  QString _name;
  double _change;
};

c::TreeNodePtr tile(const QString& name, double change) {
  return std::make_shared<c::LeafNode>(name, std::abs(change), [name, change](QWidget* previous) -> QWidget* {
    return previous ? previous : new Tile(name, change);
  });
}

QWidget* sparklines() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(24);
  struct Sample {
    const char* name;
    double preClose;
    double drift;
    int points;
  } samples[] = {{"腾讯控股", 320, 0.021, 66}, {"汇丰控股", 62.5, -0.015, 66}, {"美团-W", 118, 0.008, 40},
                 {"小米集团-W", 17.8, -0.004, 24}};
  int phase = 0;
  for (const Sample& s : samples) {
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QString::fromUtf8(s.name)));
    const QColor colour = theme::AppTheme::of(row).color().raiseFall(s.drift);
    auto* chart = new c::MiniChart({.pointCount = 66,
                                    .data = dayOf(s.preClose, s.drift, s.points, phase++),
                                    .reference = s.preClose,
                                    .width = 50,
                                    .height = 30,
                                    .lineColor = colour});
    chart->setObjectName(QStringLiteral("gallerySparkline%1").arg(phase));
    column->addWidget(chart);
    auto* large = new c::MiniChart({.pointCount = 66,
                                    .data = chart->params().data,
                                    .reference = s.preClose,
                                    .width = 160,
                                    .height = 60,
                                    .lineColor = colour});
    column->addWidget(large);
    layout->addWidget(cell);
  }
  layout->addStretch(1);
  return row;
}

QWidget* treeMap() {
  const c::TreeNodeList gainers{tile("腾讯控股", 3.42), tile("美团-W", 2.15), tile("友邦保险", 1.08),
                                tile("比亚迪股份", 0.86), tile("港交所", 0.52), tile("中国移动", 0.31)};
  const c::TreeNodeList losers{tile("汇丰控股", -2.61), tile("小米集团-W", -1.74), tile("阿里巴巴-W", -1.12),
                               tile("京东集团-SW", -0.64), tile("中国海洋石油", -0.38)};
  auto root = std::make_shared<c::HNode>(
      c::TreeNodeList{std::make_shared<c::FlatNode>(gainers, 1), std::make_shared<c::FlatNode>(losers, 1)});
  auto* map = new c::TreeMap({.root = root});
  map->setObjectName(QStringLiteral("galleryTreeMap"));
  map->setFixedSize(600, 240);
  return map;
}

}  // namespace

QWidget* miniChartsSection() {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(sparklines());
  layout->addWidget(treeMap(), 0, Qt::AlignLeft);
  return body;
}

}  // namespace qorvi::module::example
