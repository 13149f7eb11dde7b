#include "engine/Web.h"

namespace engine {

void WebRequest::PollAll() {}

}  // namespace engine
