#pragma once

// Host interface classes are exported with default visibility, so that their type information is
// shared between the host and the plug-in and dynamic_cast works across the library boundary.
#define ZUPO_HOST_API __attribute__((visibility("default")))
