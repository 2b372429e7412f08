// The app's version string, taken from the build's project version.
#pragma once

namespace Zorvello::Host {

const char* AppVersion();

}  // namespace Zorvello::Host
