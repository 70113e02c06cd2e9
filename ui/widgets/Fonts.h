#pragma once

#include <QFont>

// The two faces of the windows: the 11-pixel sans serif of every window and
// the 16-pixel bold serif of the ability scores, each naming its family first
// and then the substitutes that are installed; and the two faces of the
// printed sheet.
namespace wyrmholt::ui {

enum class Weight { Regular, Bold };

// 11-pixel sans serif of the windows, with those of its substitutes that are
// installed.
QFont windowFont(Weight weight, int pixelSize = 11);
// 16-pixel bold serif of the ability scores, with those of its substitutes
// that are installed; characters it lacks are not taken from other faces.
QFont abilityFont();

// The fixed-pitch face of the printed sheet, in points.
QFont printFont(Weight weight, qreal points);
// The serif face a browser shows the sheet's name in, 12 points before its heading enlarges it.
QFont printNameFont();

} // namespace wyrmholt::ui
