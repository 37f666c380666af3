#pragma once
#include "items/Collectable.h"

// A collectable: picked up, eaten or handed in one unit at a time.
class cube : public Collectable {};
