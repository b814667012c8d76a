#include "app/module/example/pages/my_home_page.h"

#include "app/providers/l10n/l10n.h"
#include "app_theme/sample_pages_style.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qorvi::module::example {

namespace {

// The sample's own sizes and colours.
constexpr int kHomePadding = 16;
constexpr int kWrapWidth = 240;
constexpr int kTagSpacing = 10;
constexpr int kNameWidth = 50;
constexpr int kBlockWidth = 110;
constexpr int kBlockHeight = 82;

QLabel* text12(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  QFont f = label->font();
  f.setPointSize(12);
  label->setFont(f);
  label->setText(text);
  return label;
}

QWidget* tag(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("tag"));
  box->setStyleSheet(QStringLiteral("#tag { background: %1; }").arg(theme::samplePagesStyle().layoutTagBg.name()));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kTagSpacing);
  const QString name = QStringLiteral("中国电动汽车新能源");
  QLabel* nameLabel = text12(QString(), box);
  nameLabel->setText(QFontMetrics(nameLabel->font()).elidedText(name, Qt::ElideRight, kNameWidth));
  nameLabel->setToolTip(name);
  nameLabel->setMaximumWidth(kNameWidth);
  row->addWidget(nameLabel);
  row->addWidget(text12(QStringLiteral("+12.00%"), box));
  row->addStretch(1);
  return box;
}

}  // namespace

MyHomePage::MyHomePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MyHomePage"));
  setWindowTitle(l10n::L10n::of(this).mineTab_stock_label_list());
  setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kHomePadding, kHomePadding, kHomePadding, kHomePadding);
  auto* row = new QHBoxLayout();
  auto* wrap = new QWidget(this);
  wrap->setFixedWidth(kWrapWidth);
  auto* tags = new QVBoxLayout(wrap);
  tags->setContentsMargins(0, 0, 0, 0);
  tags->setSpacing(kTagSpacing);  // each tag's bottom margin
  for (int i = 0; i < 3; ++i) {
    tags->addWidget(tag(wrap));
  }
  auto* block = new QWidget(this);
  block->setObjectName(QStringLiteral("block"));
  block->setFixedSize(kBlockWidth, kBlockHeight);
  block->setStyleSheet(QStringLiteral("#block { background: %1; }").arg(theme::samplePagesStyle().layoutBlockBg.name()));
  row->addWidget(wrap, 0, Qt::AlignTop);
  row->addStretch(1);
  row->addSpacing(kTagSpacing);
  row->addWidget(block, 0, Qt::AlignTop);
  outer->addLayout(row);
  outer->addStretch(1);
}

}  // namespace qorvi::module::example
