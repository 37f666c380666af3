#pragma once

namespace bh {

// Whether GL calls can be made on this thread right now.
class GlContext {
 public:
  static bool Current();
  // Desktop GL ("#version 330 core") or GLES ("#version 300 es").
  static bool IsDesktop();
};

}  // namespace bh
