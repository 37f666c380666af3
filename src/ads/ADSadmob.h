#pragma once
#include "ads/ClassAD.h"

// The inert adapter for test builds: no ad is ever loaded or shown.
class ADSadmob : public ClassAD {};
