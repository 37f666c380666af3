#include "platform/core/ThreadPriority.h"

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace bh {

void ThreadPriority::Background() {
#if defined(__linux__)
  // On Linux the nice value belongs to the thread, not the whole process.
  (void)setpriority(PRIO_PROCESS, 0, 10);
#endif
}

}  // namespace bh
