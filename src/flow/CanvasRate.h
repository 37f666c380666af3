#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

// The rating prompt of the main menu: one to five stars; four or five open
// the store page. Answered once for good, or put off until the next start.
class CanvasRate : public bh::Component {
 public:
  std::vector<bh::Ref<bh::Image>> _Stars;
  int32_t _IndexRate = 0;
  static inline bool _DontShow = false;

  static constexpr const char* kKey = "CanvasRate";
  static constexpr int32_t kRatedHigh = 45;
  static constexpr int32_t kRatedLow = 123;
  static constexpr int kStarCount = 5;
  static constexpr float kDim = 0.1f;

  void Start() override;
  void _Rate(int count);
  void _ButtonLater();
  void _ButtonRate();
  void _Close();

 private:
  void LightStars(int count);
};
