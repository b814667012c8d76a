// The strip across the top of the workspace page: the tab strip at the left
// (the "布局管理" tab, one tab per open tab, "+"), and while a tab is current
// the 212-wide tool area at the right. While it lives it answers the app
// action "module/main/pages/custom/tab" (the toolbox's "add a card") and
// opens the lock tip under its lock icon on every refused canvas edit.
#pragma once

#include "app/module/custom/pages/locked_tips.h"
#include "app/providers/custom_manager/custom_tab_info.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QScrollArea;

namespace qorvi::module::custom {

class CustomTabItem;
class CustomViewModel;
class CustomMenuItem;

// The tabs, the manager tab and "+"; it runs the tabs' drags.
class TabStrip final : public QWidget {
  Q_OBJECT

public:
  TabStrip(CustomViewModel& model, QWidget* parent = nullptr);

  // clamp((available − 100) / (tabs + 1), 90, 200), and whether 90 was used
  // because the computed width fell below it.
  [[nodiscard]] static double tabWidth(double available, int tabCount, bool* scrolls = nullptr);

  void rebuild(double available);
  [[nodiscard]] QList<CustomTabItem*> items() const;
  [[nodiscard]] CustomTabItem* itemOf(qint64 tabId) const;
  [[nodiscard]] QRectF managerRect() const;
  [[nodiscard]] QRectF addRect() const;
  [[nodiscard]] double itemWidth() const { return _width; }
  [[nodiscard]] bool scrolls() const { return _scrolls; }
  [[nodiscard]] bool managerHovered() const { return _managerHovered; }

  // Drags of a tab item, in the strip's coordinates.
  void dragMoved(CustomTabItem& dragged, QPointF stripPos);
  void dragEnded(CustomTabItem& dragged, QPointF stripPos, bool drop);
  [[nodiscard]] QWidget* feedback() const { return _feedback; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] CustomTabItem* itemAt(QPointF stripPos) const;
  CustomViewModel& _model;
  double _width = 0;
  bool _scrolls = false;
  bool _managerHovered = false;
  QPointer<QWidget> _feedback;
};

class CustomTopBar final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kTabAction = QStringLiteral("module/main/pages/custom/tab");

  explicit CustomTopBar(CustomViewModel& model, QWidget* parent = nullptr);
  ~CustomTopBar() override;

  void rebuild();
  [[nodiscard]] TabStrip* strip() const { return _strip; }
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  // The tool area, or null while no tab is current.
  [[nodiscard]] QWidget* toolArea() const { return _tools; }
  [[nodiscard]] QList<CustomMenuItem*> menuItems() const;
  [[nodiscard]] LockedTipsController& tipsController() { return _tipsController; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildTools();
  void layoutParts();

  CustomViewModel& _model;
  QScrollArea* _scroll = nullptr;
  QWidget* _scrollHost = nullptr;
  TabStrip* _strip = nullptr;
  QPointer<QWidget> _tools;
  LockedTipsController _tipsController;
  streams::Subscription _pageEvents;
};

}  // namespace qorvi::module::custom
