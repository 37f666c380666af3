#include "ScriptRecorder.h"

#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/InputScript.h"

namespace bh::test {

void ScriptRecorder::Step() {
  if (!queued_.empty()) {
    std::string now;
    for (const std::string& e : queued_) now += "0 " + e + "\n";
    std::string error;
    auto script = InputScript::Parse(now, error);
    EXPECT_TRUE(script) << error;
    if (script) engine_.SetInputScript(std::make_unique<InputScript>(std::move(*script)));
    // The replay fires a line at the first frame its delay has passed since
    // the line before fired: half a frame short of the wanted one keeps
    // rounding from moving it.
    const long long frame = engine_.time().frameCount + 1;
    char delay[32];
    std::snprintf(delay, sizeof delay, "%.5f", (static_cast<double>(frame - lastFire_) - 0.5) * dt_);
    text_ += delay;
    text_ += " " + queued_[0] + "\n";
    for (std::size_t i = 1; i < queued_.size(); ++i) text_ += "0 " + queued_[i] + "\n";
    lastFire_ = frame;
    queued_.clear();
  }
  engine_.Step(dt_);
}

}  // namespace bh::test
