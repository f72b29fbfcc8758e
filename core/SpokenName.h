#pragma once
// The name a screen reader says for an input field, a list or a grid: the
// caption of its own label (the label on its left in its row, or just above
// it), with the unit the label on its right gives, never the title of its
// group or the text it holds.
#include <string>

#include "core/Controls.h"

namespace veltra {

// Control::accessibleName when set, else the label's caption as above, else
// the control's hint; empty when there is none of these.
std::string SpokenName(const Control &c);

}  // namespace veltra
