#pragma once

namespace bh {

// Start-up work on workers (decoding, device probing) must not take the core
// the main thread needs to open the window and draw the first frame.
class ThreadPriority {
 public:
  // Lowers the calling thread's scheduling priority (nice 10 on Linux); it
  // then runs on what the main thread leaves. Does nothing elsewhere.
  static void Background();
};

}  // namespace bh
