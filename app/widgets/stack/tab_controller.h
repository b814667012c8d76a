// The selected tab of a tab bar and the pages beside it. Changing the index
// notifies once at once; an animated move notifies again when it settles.
// TabControllerBuilder owns one and reports each new index once.
#pragma once

#include "animation/animation_controller.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

namespace qorvi::ui {

class TabController final : public QObject {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kTabScrollDuration{300};

  // Animations run on the frame clock of `vsync`'s window.
  TabController(int length, int initialIndex, QWidget* vsync, QObject* parent = nullptr);
  ~TabController() override;

  [[nodiscard]] int length() const { return _length; }
  [[nodiscard]] int index() const { return _index; }
  [[nodiscard]] int previousIndex() const { return _previousIndex; }
  [[nodiscard]] bool indexIsChanging() const { return _changing; }
  // The position of the selection between tabs: index when settled.
  [[nodiscard]] double animationValue() const;

  // Moves at once (no animation). Out-of-range indexes are clamped.
  void setIndex(int index);
  void animateTo(int index, std::chrono::milliseconds duration = kTabScrollDuration);

Q_SIGNALS:
  void changed();

private:
  int clamp(int index) const;

  int _length;
  int _index;
  int _previousIndex;
  bool _changing = false;
  std::unique_ptr<animation::AnimationController> _move;
};

class TabControllerBuilder final : public QWidget {
  Q_OBJECT

public:
  using Builder = std::function<QWidget*(TabController* controller)>;
  using OnCreated = std::function<void(TabController* controller)>;
  using OnIndexChanged = std::function<void(int index)>;

  TabControllerBuilder(int length, int index, Builder builder, OnCreated onCreated = {},
                       OnIndexChanged onIndexChanged = {}, QWidget* parent = nullptr);
  ~TabControllerBuilder() override;

  [[nodiscard]] TabController* tabController() const { return _controller; }
  [[nodiscard]] int length() const { return _length; }
  // A new index moves the controller without animation; a new length makes a
  // new controller (and content) as at the start.
  void setIndex(int index);
  void setLength(int length);

private:
  void create(int index);

  int _length;
  int _index;
  Builder _builder;
  OnCreated _onCreated;
  OnIndexChanged _onIndexChanged;
  QPointer<TabController> _controller;
  QPointer<QWidget> _content;
  int _lastReported = 0;
};

}  // namespace qorvi::ui
