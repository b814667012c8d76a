// The card toolbox: a floating panel listing every registered card type
// (icon and name, in the registry's order numbers) under the one group tab
// "通用". A click asks the tab bar's app action to add a card of the type to
// the current tab; without a tab bar nothing happens.
#pragma once

#include "app_core/view_model/view_model_notifier.h"
#include "ccview/cc_card_info.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QScrollArea;

namespace qorvi::module::custom {

class FloatingView;

enum class ToolType { general, trade, quote, assist };
[[nodiscard]] QString toString(ToolType type);

class ToolBoxViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  inline static const QString kTabAction = QStringLiteral("module/main/pages/custom/tab");

  ToolBoxViewModel();

  // The registry's types by order number, those without a type dropped.
  [[nodiscard]] static std::vector<ccview::CCCardInfo> createCardInfos();
  void filterListByType();
  void selectType(int index);
  // Asks the tab bar to add a card of the type; false when there is none.
  bool onTapCard(const ccview::CCCardInfo& info);

  [[nodiscard]] ToolType selectedType() const { return _selected; }
  [[nodiscard]] const std::vector<ccview::CCCardInfo>& shownList() const { return *_shown; }
  [[nodiscard]] const std::vector<ccview::CCCardInfo>& list(ToolType type) const {
    return _lists[static_cast<std::size_t>(type)];
  }

private:
  ToolType _selected = ToolType::general;
  std::array<std::vector<ccview::CCCardInfo>, 4> _lists;
  const std::vector<ccview::CCCardInfo>* _shown = &_lists[0];
};

// One cell: the type's 40 × 40 icon over its name; highlighted while hovered.
class ToolBoxCell final : public QWidget {
  Q_OBJECT

public:
  ToolBoxCell(const ccview::CCCardInfo& info, std::function<void()> onTap, QWidget* parent = nullptr);
  [[nodiscard]] const QString& type() const { return _type; }
  [[nodiscard]] bool isHovered() const { return _hovered; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QString _type;
  QString _name;
  QPointer<QWidget> _icon;
  std::function<void()> _onTap;
  bool _hovered = false;
  bool _pressed = false;
};

// The toolbox's content: the group tab bar and the 4-column grid.
class ToolBoxPage final : public QWidget {
  Q_OBJECT

public:
  explicit ToolBoxPage(ToolBoxViewModel& model, QWidget* parent = nullptr);
  void rebuild();
  [[nodiscard]] QList<ToolBoxCell*> cells() const;
  [[nodiscard]] QRectF tabRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void layoutCells();
  ToolBoxViewModel& _model;
  QWidget* _grid = nullptr;
  QScrollArea* _scroll = nullptr;
};

// The whole panel (header with title and close glyph, the toolbox, footer).
class ToolBoxPanelView final : public QWidget {
  Q_OBJECT

public:
  ToolBoxPanelView(QString title, std::function<void()> onClose, QWidget* parent = nullptr);
  [[nodiscard]] QRectF closeRect() const;
  [[nodiscard]] ToolBoxPage* page() const { return _page; }
  [[nodiscard]] ToolBoxViewModel* model() const { return _model.get(); }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  QString _title;
  std::function<void()> _onClose;
  std::shared_ptr<ToolBoxViewModel> _model;
  ToolBoxPage* _page = nullptr;
};

class ToolBoxPanel final {
public:
  ToolBoxPanel() = delete;
  // x = window width − 336 − 60 − 10, y = 10.
  [[nodiscard]] static QPointF startPosition(const QWidget* context);
  [[nodiscard]] static FloatingView* createToolBoxPanel(QWidget* context, std::function<void()> onClose,
                                                        const QString& title);
};

}  // namespace qorvi::module::custom
