// The card frame of the desktop pages: a 32-high title bar (title, then the
// actions, a vertical line before the first and between every two) over the
// body. The container makes the frame's CommonCardViewModel and offers it to
// the actions and the body, which read and toggle `amountsHidden` through it.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::module {

class CommonCardViewModel;

// The full-height line before and between a title bar's actions.
class CommonCardDivider final : public QWidget {
  Q_OBJECT

public:
  explicit CommonCardDivider(QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;
};

class CommonCardTitleBar final : public QWidget {
  Q_OBJECT

public:
  // Takes the actions into itself.
  CommonCardTitleBar(QString title, QList<QWidget*> actions, QWidget* parent = nullptr);

  [[nodiscard]] const QString& title() const { return _title; }
  void setTitle(const QString& title);
  [[nodiscard]] int dividerCount() const { return static_cast<int>(_dividers.size()); }
  [[nodiscard]] const QList<QWidget*>& dividers() const { return _dividers; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _title;
  QList<QWidget*> _dividers;
};

class CommonCard final : public QWidget {
  Q_OBJECT

public:
  // Takes the body and the actions into itself; without a title bar the
  // actions are not shown.
  CommonCard(bool showTitleBar, QString title, QWidget* body, QList<QWidget*> actions, QWidget* parent = nullptr);

  [[nodiscard]] CommonCardTitleBar* titleBar() const { return _titleBar; }
  [[nodiscard]] QWidget* body() const { return _body; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  CommonCardTitleBar* _titleBar = nullptr;
  QPointer<QWidget> _body;
};

class CommonCardContainer final : public QWidget {
  Q_OBJECT

public:
  // Each builder is called with a context below the provided view model.
  using ActionsBuilder = std::function<std::optional<QList<QWidget*>>(QWidget* context)>;
  using ChildBuilder = std::function<QWidget*(QWidget* context)>;

  struct Config {
    QString title;
    bool showTitleBar = true;
    ActionsBuilder actionsBuilder;
    ChildBuilder childBuilder;
  };

  explicit CommonCardContainer(Config config, QWidget* parent = nullptr);

  [[nodiscard]] CommonCardViewModel& viewModel() const { return *_viewModel; }
  [[nodiscard]] CommonCard* card() const { return _card; }

private:
  CommonCardViewModel* _viewModel;
  CommonCard* _card = nullptr;
};

}  // namespace qorvi::module
