#pragma once

#include <QFont>

// The two faces of the windows: the 11-pixel sans serif of every window and
// the 16-pixel bold serif of the ability scores, each naming its family first
// and then the substitutes that are installed.
namespace wyrmholt::ui {

enum class Weight { Regular, Bold };

// 11-pixel sans serif of the windows, with those of its substitutes that are
// installed.
QFont windowFont(Weight weight, int pixelSize = 11);
// 16-pixel bold serif of the ability scores, with those of its substitutes
// that are installed.
QFont abilityFont();

} // namespace wyrmholt::ui
