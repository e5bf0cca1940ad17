#pragma once
// Tab moves through a dialog as it is laid out: row by row, and from left to
// right within a row, into group boxes and nested layouts as they stand,
// whatever order the controls were made in.

class QWidget;

namespace krreport {

// Orders the focus chain of every control in `top`'s layout (and the layouts
// below it) by its place; controls outside any layout keep their place.
void TabOrderFromLayout(QWidget* top);

}  // namespace krreport
