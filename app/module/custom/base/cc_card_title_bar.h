// The 32-high bar over every card: the card type's title part with the space
// left over, the refresh button when the type has one, the link-group
// button, the close button and a 4-pixel gap. Closing asks the page to remove
// the card (CardRemover, offered by the page) and, when it did, takes the
// card out of its link group.
#pragma once

#include "app/widgets/panel/refresh_loading_button.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class MouseTapCursorContainer;
}

namespace qorvi::module::custom {

class CardViewModel;
class LinkageButton;

class CCCardTitleBar final : public QWidget {
  Q_OBJECT

public:
  // Builds the title part as a child of `parent`.
  using TitleBuilder = std::function<QWidget*(QWidget* parent)>;

  struct Options {
    ui::RefreshLoadingButton::OnPressed refresh;
    bool showRefresh = true;
    TitleBuilder titleBuilder;
    // Marks the link-group button as the anchor of the first-use guide's
    // link step.
    bool linkGuide = false;
  };

  CCCardTitleBar(CardViewModel& viewModel, Options options, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* titlePart() const { return _title; }
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }
  [[nodiscard]] LinkageButton* linkageButton() const { return _linkage; }
  [[nodiscard]] QWidget* closeButton() const { return _close; }

  // The link-group button's change: the record takes the new group, is
  // stored without a rebuild, and the card leaves the old group and joins the new.
  void changeGroup(int previous, int next);
  // The close button's action.
  void closeCard();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPointer<CardViewModel> _viewModel;
  QWidget* _title = nullptr;
  ui::RefreshLoadingButton* _refresh = nullptr;
  LinkageButton* _linkage = nullptr;
  QWidget* _close = nullptr;
};

}  // namespace qorvi::module::custom
