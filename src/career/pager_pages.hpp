#pragma once
// The rule both chapter-screen pagers share: the page at the index is shown and every other page
// hidden, and the index is stored under the pager's key. An index at or past the number of pages
// becomes 0; one below 0 (Back from the first page) becomes the last page, so paging wraps both
// ways.
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace career {

int ShowPage(const std::vector<platform::Ref<platform::GameObject>>& objects, int index, const std::string& key);

}  // namespace career
