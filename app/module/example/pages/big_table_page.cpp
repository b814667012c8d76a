#include "app/module/example/pages/big_table_page.h"

#include "app/widgets/big_table/big_table.h"

#include <QVBoxLayout>

namespace qorvi::module::example {

namespace {

big_table::TableColumn column(const char* key, const QString& title, qreal width, bool fixed = false) {
  big_table::TableColumn c;
  c.key = QString::fromLatin1(key);
  c.title = title;
  c.width = width;
  c.fixed = fixed;
  c.alignment = Qt::AlignCenter;
  return c;
}

}  // namespace

BigTablePage::BigTablePage(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Big Table"));
  setAutoFillBackground(true);
  std::vector<big_table::TableColumn> columns{
      column("key1", QStringLiteral("回购日期"), 100, true), column("key2", QStringLiteral("金额(港币)"), 100),
      column("key3", QStringLiteral("数量(股)"), 100), column("key4", QStringLiteral("最高价"), 80),
      column("key5", QStringLiteral("最低价"), 80)};
  const QVariantMap row{{QStringLiteral("key1"), QStringLiteral("2019-10-11")},
                        {QStringLiteral("key2"), QStringLiteral("12.00")},
                        {QStringLiteral("key3"), QStringLiteral("3899.95")},
                        {QStringLiteral("key4"), QStringLiteral("327.80")},
                        {QStringLiteral("key5"), QStringLiteral("327.80")}};
  _table = new big_table::BigTable(std::move(columns), {row, row, row}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_table);
}

}  // namespace qorvi::module::example
