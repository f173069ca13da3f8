/*
 * Holds a copy of the installed bundle for the whole program.
 */
#include "platform/services.h"

namespace platform {

namespace {
Services current;
}

void installServices(const Services& services) { current = services; }

const Services& services() { return current; }

}  // namespace platform
