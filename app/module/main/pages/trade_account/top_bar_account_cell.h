// One trading account in the title bar's account bar and its drop-down: a
// check slot, the account type badge, the alias and the number (one clickable
// area), then the account's actions as clickable texts. The cell paints and
// hit-tests its parts itself.
#pragma once

#include "app/module/utils/user_account/account_list_tile.h"

#include <QRect>
#include <QStaticText>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module::main {

class TopBarAccountCell final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    bool isLogin = false;
    QString accountType;
    QString alias;
    // Cut with an ellipsis at this width when given.
    std::optional<int> aliasWidth;
    QString accountNo;
    bool check = false;
    std::optional<std::vector<AccountTileAction>> actions;
    std::function<void()> onTap;
    // A drop-down entry: the whole row is the clickable area, with a rounded
    // hover background; the actions of a signed-out account show only while
    // hovered.
    bool listEntry = false;
  };

  explicit TopBarAccountCell(Options options, QWidget* parent = nullptr);

  // The cell shows other content (a rebuild reuses its cells).
  void setOptions(Options options);
  [[nodiscard]] const Options& options() const { return _options; }

  [[nodiscard]] bool isHovered() const { return _hovered; }
  // The actions shown now (a signed-out drop-down entry hides them unless hovered).
  [[nodiscard]] bool actionsShown() const;
  // Check slot, badge, alias and number.
  [[nodiscard]] QRect tapRect() const;
  [[nodiscard]] QRect badgeRect() const;
  // The box of each action title shown, left to right.
  [[nodiscard]] std::vector<QRect> actionRects() const;
  [[nodiscard]] QString shownAlias() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  struct Layout {
    QRect badge;
    QRect alias;
    QRect number;
    QRect tap;
    std::vector<QRect> actions;
    int width = 0;
  };
  // Laid out once per content and size; painting and hit tests reuse it.
  [[nodiscard]] const Layout& layout() const;
  [[nodiscard]] Layout layout(int height) const;
  // The texts as painted, shaped once per content.
  struct Texts {
    QStaticText badge, alias, number;
    std::vector<QStaticText> actions;
  };
  [[nodiscard]] const Texts& texts() const;
  void forgetLayout();
  [[nodiscard]] int actionAt(QPoint position) const;
  void followPointer(QPoint position);

  Options _options;
  mutable std::optional<Layout> _layout;
  mutable QSize _layoutSize;
  mutable std::optional<Texts> _texts;
  bool _hovered = false;
  int _hoveredAction = -1;
  int _pressedAction = -2;  // -1: the tap area, -2: nothing
};

}  // namespace qorvi::module::main
