/*
 * Returns the build-supplied PURRO_VERSION as a C string, without copying it.
 */
#include "host/version.h"

namespace Zorvello::Host {

const char* AppVersion() {
    return PURRO_VERSION;
}

}  // namespace Zorvello::Host
