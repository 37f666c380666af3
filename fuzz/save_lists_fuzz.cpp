// The saved text forms of the skin, backpack and task lists.
#include "FuzzSupport.h"
#include "state/SaveListForms.h"

// Turns logging down once before the first input, so the readers' messages do not flood a run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bh::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text = bh::fuzz::Bytes(data, size);
  // What was read is written and read again without comparing the results, so only a crash or a
  // sanitizer report counts as a failure.
  auto skins = SaveListForms::ReadSkins(text);
  (void)SaveListForms::ReadSkins(SaveListForms::WriteSkins(skins));
  auto packs = SaveListForms::ReadBackPack(text);
  (void)SaveListForms::ReadBackPack(SaveListForms::WriteBackPack(packs));
  // ReadTasks works on a list the caller supplies, so three tasks with ids 0, 1 and 2 are there to
  // be matched.
  std::vector<Tasks> tasks(3);
  for (int i = 0; i < 3; ++i) tasks[std::size_t(i)]._IDtask = i;
  SaveListForms::ReadTasks(text, tasks);
  return 0;
}
