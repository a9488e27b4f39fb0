// UserControl: the family of controls that a person drives with the mouse
// and keys; adds nothing to FoosballControl. AssistedControl is the one
// there is.
#pragma once

#include "table/control/FoosballControl.h"

class UserControl : public FoosballControl
{
};
