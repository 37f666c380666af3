/*
 * Queues the whole list of lines on the player's first entry, then the end of the dialog.
 */
#include "messages/AnyDialog.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(AnyDialog) {
  r.Inherit<Dialogs>()
      .Field("_TimeReplica", &AnyDialog::_TimeReplica)
      .Field("translateDialogs", &AnyDialog::translateDialogs);
}

void AnyDialog::OnTriggerEnter(bh::Collider& other) {
  if (!_BeginOnPlayer(other)) return;
  const int n = static_cast<int>(translateDialogs.size());
  // Three lines at 3 seconds start at 0, 3 and 6, right, left, right, and the dialog ends at 9.
  for (int i = 0; i < n; ++i) _ShowMessage(_TimeReplica * i, _TimeReplica, i % 2 == 1, translateDialogs[i]);
  _EndDialog(_TimeReplica * n);
}
