// Out-of-line anchor for the event hierarchy.
#include "engine/display/Event.h"

namespace eng {

Event::~Event() = default;

}  // namespace eng
