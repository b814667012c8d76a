// Sized icons from an image type and a source: the function centre's entry
// grid (48 × 48, type and address from remote configuration) and the
// no-network notice (a 14 × 14 SVG asset); and the round pictures of the
// user's avatars.
#pragma once

#include "app/widgets/image_loader/image_icons.h"
#include "app/widgets/image_loader/img_type.h"

namespace qorvi::image {

struct ImageLoader {
  // A box of width × height holding getIcon's icon.
  [[nodiscard]] static QWidget* load(ImgType type, const QString& source, int width, int height,
                                     QWidget* parent = nullptr);
  // svg: an SvgImageIcon; riv: a RiveImageIcon; every other type a CommonImageIcon.
  [[nodiscard]] static BaseIcon* getIcon(ImgType type, const QString& source, int width, int height,
                                         QWidget* parent = nullptr);
  // The bitmap of `source` filling `owner`, cut to a circle, taking no
  // clicks; shown only once it has a picture (the owner's placeholder stays
  // on a failure), and `owner` repainted when it settles.
  [[nodiscard]] static BaseIcon* circle(const QString& source, QWidget* owner);
};

}  // namespace qorvi::image
