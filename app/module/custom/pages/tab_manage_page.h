// The template gallery (child 0 of the workspace stack): the kinds "全部",
// "系统", "我的", the "导入模板" link and a grid of template cards (at most
// 305 wide, 305:240, 16 apart). Its size is the canvas to which built-in
// templates are fitted when opened. The cards are made again only when the
// shown templates changed, so a name being typed survives other changes of
// the store.
#pragma once

#include "app/module/custom/pages/tab_manage_view_model.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <memory>
#include <vector>

class QLineEdit;
class QScrollArea;

namespace qorvi::module::custom {

class CustomTemplateItem;

// Builds the manager for a new view model, refreshed on every store change.
class TabManageContainer final : public QWidget {
  Q_OBJECT

public:
  explicit TabManageContainer(TemplateManagerActions actions, QWidget* parent = nullptr);
  ~TabManageContainer() override;

  [[nodiscard]] TabManageViewModel& model() const { return *_model; }
  [[nodiscard]] class TabManagePage* page() const { return _page; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  std::shared_ptr<TabManageViewModel> _model;
  class TabManagePage* _page = nullptr;
};

class TabManagePage final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kPadding = 30;
  static constexpr int kCellMaxWidth = 305;
  static constexpr int kCellSpacing = 16;
  static constexpr double kCellRatio = 305.0 / 240.0;

  TabManagePage(TabManageViewModel& model, TemplateManagerActions actions, QWidget* parent = nullptr);

  // Takes the view model's list; the cards are rebuilt only when it changed.
  void rebuild();
  [[nodiscard]] const std::vector<CustomTemplateItem*>& items() const { return _items; }
  [[nodiscard]] int rebuilds() const { return _rebuilds; }
  // The kind tabs and the import link, for tests.
  [[nodiscard]] QRect tabRect(int index) const;
  [[nodiscard]] QRect importRect() const;
  [[nodiscard]] QWidget* grid() const { return _grid; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The kind tabs' and the import link's font.
  [[nodiscard]] QFont rowFont(bool bold) const;
  void layoutGrid();
  [[nodiscard]] QStringList signatureOf(const std::vector<CustomPageInfo>& pages) const;

  TabManageViewModel& _model;
  TemplateManagerActions _actions;
  QScrollArea* _scroll = nullptr;
  QWidget* _grid = nullptr;
  std::vector<CustomTemplateItem*> _items;
  QStringList _shown;
  int _rebuilds = 0;
};

// One template card: the picture, the name (a field while editing) and the
// description; for a user template under the mouse the delete, edit and
// export icons.
class CustomTemplateItem final : public QWidget {
  Q_OBJECT

public:
  CustomTemplateItem(CustomPageInfo page, TemplateManagerActions actions, QWidget* parent = nullptr);
  ~CustomTemplateItem() override;

  [[nodiscard]] EditTemplateViewModel& model() const { return *_model; }
  // Leaves the gallery (deleted later), keeping what was typed from renaming.
  void retire();
  // The name field, made when editing first starts (null before).
  [[nodiscard]] QLineEdit* nameField() const { return _field; }
  [[nodiscard]] bool hovered() const { return _hovered; }
  // The three icons' boxes (delete, edit, export) while shown.
  [[nodiscard]] QRect iconRect(int index) const;
  [[nodiscard]] QRect thumbnailRect() const;
  [[nodiscard]] const QImage& thumbnail() const { return _thumbnail; }

  // Decoded pictures, once per path and modification time.
  [[nodiscard]] static int decodedPictures();
  // The decoded pictures kept for the gallery, in bytes.
  [[nodiscard]] static qint64 cachedPictureBytes();
  // Drops every decoded picture: the next card decodes its own again.
  static void forgetPictures();
  static constexpr qint64 kPictureCacheBytes = 48 * 1024 * 1024;
  // A card is at most 305 wide; pictures are decoded to fit this (logical pixels).
  static constexpr QSize kLargestShownPicture{305, 240};

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void sync();
  void loadThumbnail();
  QLineEdit* ensureField();
  [[nodiscard]] QRect nameRect() const;

  std::shared_ptr<EditTemplateViewModel> _model;
  TemplateManagerActions _actions;
  QLineEdit* _field = nullptr;
  QImage _thumbnail;
  QString _picturePath;
  // The picture at its drawn size, and the picture it was made from.
  QImage _scaled;
  qint64 _scaledFrom = 0;
  bool _hovered = false;
  int _hoveredIcon = -1;
};

}  // namespace qorvi::module::custom
