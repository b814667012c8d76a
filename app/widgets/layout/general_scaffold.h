// The page frame of the account, settings and list pages: an optional bar
// (the theme's appBar style: back button, centred title, actions, optional
// divider) over the body on the page background.
#pragma once

#include "app/widgets/common/themed_color.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::ui {

class GeneralIconButton;

class GeneralScaffold final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    std::optional<QString> title;
    // Replaces the title text.
    QWidget* titleWidget = nullptr;
    bool showBack = true;
    // Run by the back button instead of leaving the page.
    std::function<void()> onBack;
    // A ready bar used instead of the built one.
    QWidget* appBar = nullptr;
    // Unset: the palette's `background`.
    ThemedColor backgroundColor;
    bool showDivider = false;
    QList<QWidget*> actions;
    bool showAppBar = true;
  };

  GeneralScaffold(QWidget* body, Options options, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* appBar() const { return _bar; }
  [[nodiscard]] QWidget* body() const { return _body; }
  [[nodiscard]] GeneralIconButton* backButton() const { return _back; }
  // The title widget of the built bar (a label or the given widget); null when none.
  [[nodiscard]] QWidget* titleWidget() const { return _title; }
  [[nodiscard]] QColor backgroundNow() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  class Bar;
  void back();

  Options _options;
  QPointer<QWidget> _bar;
  QPointer<QWidget> _body;
  GeneralIconButton* _back = nullptr;
  QPointer<QWidget> _title;
};

}  // namespace qorvi::ui
