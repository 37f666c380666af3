#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace bh {

class Engine;

// Timed input events from a text file, one a line:
//   <seconds after the previous line> <event>
// events: key down|up NAME · mouse move by DX DY · mouse move to X Y · mouse down|up [BUTTON]
//         touch down|move|up FINGER X Y · pad button down|up NAME · pad axis NAME VALUE
//         tap NAME · click NAME · wait-scene NAME · quit
//         load-scene NAME (switches scene at the end of the frame and holds until it runs) · loop (from the
//         first line again); both for soak runs
// Times count unscaled game time, so a paused game does not stall a script.
// Coordinates are pixels from the bottom left. '#' starts a comment.
class InputScript {
 public:
  struct Event {
    double delay = 0;
    std::string verb;               // "key", "mouse", "touch", "tap", "click", "wait-scene", "load-scene", "quit"
    std::vector<std::string> args;
    int line = 0;
    vec2 point{0};  // mouse move, touch: parsed and range-checked once
    int index = 0;  // mouse button, touch finger
  };
  // Parses the text; on a malformed line returns nullopt with "line N: why".
  static std::optional<InputScript> Parse(const std::string& text, std::string& error);
  static std::optional<InputScript> Load(const std::string& file, std::string& error);

  // Feeds the events that are due into the engine's input (frame step 1).
  void Feed(Engine& engine);
  bool finished() const { return next_ >= events_.size() && releases_.empty(); }

 private:
  bool Apply(Engine& engine, const Event& e);  // false: hold here (wait-scene, load-scene)
  bool LoadScene(Engine& engine, const Event& e);
  int loadsAtRequest_ = -1;  // scene loads when load-scene asked; -1: not asked
  std::vector<Event> events_;
  std::size_t next_ = 0;
  double due_ = -1;  // unscaled time at which events_[next_] fires
  struct Release {
    bool touch;
    int id;
    vec2 at;
  };
  std::vector<Release> releases_;  // taps and clicks lift on the next frame
};

}  // namespace bh
