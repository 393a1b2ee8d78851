// The schedule of due entries on any bytes. Rules: no crash or report of a sanitizer;
// what is read, written and read again is written the same way.

#include "fuzzsupport.h"
#include "lessonfiles/schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ScheduleStore store;
    SchedStore_Parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &store);
    const QByteArray written = SchedStore_Serialize(store);
    ScheduleStore again;
    FUZZ_CHECK(SchedStore_Parse(written, &again) == SchedRead::Ok);
    FUZZ_CHECK(SchedStore_Serialize(again) == written);
    return 0;
}
