// What the trade-account bar's widgets share when they lay out and paint.
#pragma once

#include "app_theme/app_theme.h"
#include "app_theme/text_style.h"
#include "app_theme/trade_account_style.h"

#include <QFont>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace qorvi::module::main::bar_paint {

// The bar's table in the theme of `w`.
[[nodiscard]] inline theme::TradeAccountBarStyle barStyle(const QWidget* w) {
  return theme::tradeAccountStyles(theme::AppTheme::of(w)).tradeAccountBar;
}

// The sizes alone, the same in every theme.
[[nodiscard]] inline const theme::TradeAccountBarStyle& barSizes() {
  static const theme::TradeAccountBarStyle sizes;
  return sizes;
}

// The widget's font at a pixel size and CSS weight.
[[nodiscard]] inline QFont pixelFont(const QWidget* w, int pixelSize, int weight = 400) {
  return theme::TextStyle{.pixelSize = pixelSize, .weight = weight}.font(w->font());
}

// A vertical list that scrolls over the background of what holds it: its
// column (entries go before the trailing stretch) with `spacing` between them.
struct ScrollColumn {
  QScrollArea* scroll;
  QWidget* column;
  QVBoxLayout* layout;
};
[[nodiscard]] inline ScrollColumn transparentScrollColumn(const QString& name, int spacing) {
  ScrollColumn c;
  c.scroll = new QScrollArea;
  c.scroll->setObjectName(name);
  c.scroll->setFrameShape(QFrame::NoFrame);
  c.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  c.scroll->setWidgetResizable(true);
  c.scroll->viewport()->setAutoFillBackground(false);
  c.column = new QWidget;
  c.layout = new QVBoxLayout(c.column);
  c.layout->setContentsMargins(0, 0, 0, 0);
  c.layout->setSpacing(spacing);
  c.layout->addStretch(1);
  c.scroll->setWidget(c.column);
  // Set after setWidget, which turns it on.
  c.column->setAutoFillBackground(false);
  c.scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  return c;
}

}  // namespace qorvi::module::main::bar_paint
