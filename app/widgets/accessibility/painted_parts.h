// Parts a widget paints instead of building them as child widgets (a sort
// picture, a toggle glyph, a button drawn in a list) made reachable for
// automation: each part is an accessible child of its widget, named by its
// automation key, at the part's rectangle; pressing it clicks the widget at
// the part's centre, so it acts exactly as a mouse click there.
//
//   ui::setPaintedParts(this, [this] {
//     return QList<ui::PaintedPart>{{QStringLiteral("icon_watch_list_sort"), iconRect()}};
//   });
//   QAccessibleInterface* part = ui::findPaintedPart(window, QStringLiteral("icon_watch_list_sort"));
//   part->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
#pragma once

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace qorvi::ui {

struct PaintedPart {
  QString key;
  // In the widget's coordinates; an empty rectangle: the part is not shown now.
  QRect rect;
  QAccessible::Role role = QAccessible::Button;
};

// Declares the parts `widget` paints, asked again each time automation looks.
// Call it before anything asks for the widget's accessible interface (in its
// constructor).
void setPaintedParts(QWidget* widget, std::function<QList<PaintedPart>()> parts);

// The parts `widget` paints now; empty when it declared none.
[[nodiscard]] QList<PaintedPart> paintedParts(const QWidget* widget);

// The shown part keyed `key` on `root` or on any widget under it, as automation
// finds it; null when none.
[[nodiscard]] QAccessibleInterface* findPaintedPart(QWidget* root, const QString& key);

}  // namespace qorvi::ui
