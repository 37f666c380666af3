/*
 * Maps each save error to a short fixed phrase for printed output.
 */
#include "platform/storage/SaveStatus.h"

namespace bh {

const char* SaveErrorName(SaveError e) {
  switch (e) {
    case SaveError::None: return "ok";
    case SaveError::FileMissing: return "file missing";
    case SaveError::KeyMissing: return "key missing";
    case SaveError::ReadFailed: return "read failed";
    case SaveError::Damaged: return "damaged";
    case SaveError::WrongType: return "wrong type";
    case SaveError::WriteFailed: return "write failed";
  }
  // Reached only by a number cast to SaveError that matches no enumerator.
  return "unknown";
}

}  // namespace bh
