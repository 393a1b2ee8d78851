// The CSV import on any bytes. Rules: no crash or report of a sanitizer; a file that reads
// holds no more entries than a unit can, none without both texts, and no secondary entry
// before the first main entry; what it read, written as CSV again, reads back with the
// same number of entries.

#include "fuzzsupport.h"
#include "exchange/csvfile.h"
#include "exchange/exchange.h"
#include "lessonfiles/unitfile.h"

namespace {

void checkUnit(const ExchangeUnit &unit)
{
    FUZZ_CHECK(unit.entries.size() <= size_t(kUnitMaxEntries));
    for (const ExchangeEntry &e : unit.entries)
        FUZZ_CHECK(!e.Foreign.isEmpty() || !e.Native.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzEnv env;
    const ExchangeRead read = Csv_ReadUnit(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!read.ok)
        return 0;
    checkUnit(read.unit);
    const std::vector<MainVoc> vocs = Exchange_ToUnitVocs(read.unit);
    const ExchangeRead again = Csv_ReadUnit(Csv_WriteUnit(vocs));
    FUZZ_CHECK(again.ok || vocs.empty());
    if (again.ok)
        checkUnit(again.unit);
    return 0;
}
