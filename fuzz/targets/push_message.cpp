// One push message file of the local inbox, parsed as a poll parses it.
#include "fuzz/FuzzSupport.h"
#include "platform/PushInbox.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::PushMessage message;
    if (!platform::PushInbox::Parse(fuzzing::Text(data, size), message)) return 0;
    (void)message.from.size();
    return 0;
}
