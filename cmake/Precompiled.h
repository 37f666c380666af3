// The shared precompiled header: the standard library and glm, parsed once for
// the whole build (see cmake/Precompiled.cmake). The JSON library stays out: the
// few files that read JSON include it, and in here it would make every file's
// compile slower (a larger header to load) than it saves those few.
#pragma once
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
