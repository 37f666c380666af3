// The test binaries' precompiled header: the shared one, GoogleTest and the
// headless engine fixture that nearly every test file includes (see
// cmake/Precompiled.cmake).
#pragma once
#include "Precompiled.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
