/*
 * Opens a group in PrefsDatabase and ends it once, at the first commit() or at destruction; later
 * commits return the stored result.
 */
#include "platform/prefs/prefs_transaction.hpp"

#include "platform/prefs/prefs_database.hpp"

namespace platform {

PrefsTransaction::PrefsTransaction() { PrefsDatabase::instance().begin_group(); }

PrefsTransaction::~PrefsTransaction() { commit(); }

bool PrefsTransaction::commit() {
  if (open_) {
    open_ = false;
    saved_ = PrefsDatabase::instance().end_group();
  }
  return saved_;
}

}  // namespace platform
