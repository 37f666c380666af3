#pragma once
// The consent screen and its shared answer live with the other screens.
#include "flow/Policy.h"
