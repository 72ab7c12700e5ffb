/*
 * Gives a label's text with the tags removed if rich_text is on.
 */
#include "platform/ui/text.hpp"

#include "platform/ui/rich_text.hpp"

namespace platform {

std::string Text::plain_text() const { return rich_text ? strip_rich_text(text) : text; }

}  // namespace platform
