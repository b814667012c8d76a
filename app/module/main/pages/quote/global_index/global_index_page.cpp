#include "app/module/main/pages/quote/global_index/global_index_page.h"

#include "app/module/main/pages/quote/global_index/global_index_panels.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_overview_style.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::main {

GlobalIndexPage::GlobalIndexPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("globalIndexPage"));
  const theme::IndexPanelStyle st;
  const int m = static_cast<int>(st.pageMargin);

  _content = new QWidget;
  _content->setObjectName(QStringLiteral("globalIndexContent"));
  _content->setMinimumSize(static_cast<int>(st.pageMinWidth), static_cast<int>(st.pageMinHeight));
  _hk = new HKIndexs;
  _hs = new HSIndexs;
  _us = new USIndexs;

  auto* left = new QVBoxLayout;
  left->setSpacing(0);
  left->setContentsMargins(0, 0, 0, 0);
  auto* hkBox = new QVBoxLayout;
  hkBox->setContentsMargins(m, m, m, m);
  hkBox->addWidget(_hk);
  auto* hsBox = new QVBoxLayout;
  hsBox->setContentsMargins(m, 0, m, m);
  hsBox->addWidget(_hs);
  left->addLayout(hkBox, st.hkStretch);
  left->addLayout(hsBox, st.hsStretch);

  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, m, m, m);
  right->addWidget(_us);

  auto* row = new QHBoxLayout(_content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addLayout(left, st.leftStretch);
  row->addLayout(right, st.rightStretch);

  _scroll = new QScrollArea;
  _scroll->setObjectName(QStringLiteral("globalIndexScroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  // At the viewport's size, never below the content's minimum.
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  _scroll->viewport()->setAutoFillBackground(false);
  // The page ground under the panels and in the margins between them.
  _content->setAutoFillBackground(true);
  _scroll->setWidget(_content);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ui::MouseDetectorScrollBar(_scroll, this));
  const auto paintGround = [this](theme::AppTheme& appTheme) {
    QPalette ground = _content->palette();
    ground.setColor(QPalette::Window, theme::IndexPanelStyle::build(appTheme.color()).pageBackground);
    _content->setPalette(ground);
  };
  paintGround(theme::AppTheme::of(this));
  (void)theme::AppTheme::watch(this, paintGround);
}

}  // namespace qorvi::module::main
