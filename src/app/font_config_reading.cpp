/*
 * Runs FcInit on a thread of its own at once; the caller waits on the returned future.
 */
#include "font_config_reading.h"

#include <fontconfig/fontconfig.h>

std::future<void> StartReadingFontConfig()
{
    return std::async(std::launch::async, [] { FcInit(); });
}
