/*
 * Wraps the index before using it, so that the page shown, the value stored and the value returned
 * agree.
 */
#include "career/pager_pages.hpp"

#include "platform/prefs/plain_prefs.hpp"

namespace career {

int ShowPage(const std::vector<platform::Ref<platform::GameObject>>& objects, int index, const std::string& key) {
  const int count = static_cast<int>(objects.size());
  if (index >= count) index = 0;
  // With three pages, -1 becomes 2; with none it becomes 0.
  if (index < 0) index = count > 0 ? count - 1 : 0;
  for (int i = 0; i < count; ++i) {
    if (platform::GameObject* page = objects[static_cast<std::size_t>(i)].get()) page->set_active(i == index);
  }
  platform::PlainPrefs::SetInt(key, index);
  return index;
}

}  // namespace career
