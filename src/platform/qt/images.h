#pragma once

#include <QIcon>
#include <QPixmap>

#include "ui/layout.h"

namespace qx::qt {

// The program's icon: its 16- and 32-pixel images.
QIcon programIcon();

// The picture that a layout names; a null pixmap for none.
QPixmap pixmapOf(Picture picture);

}  // namespace qx::qt
