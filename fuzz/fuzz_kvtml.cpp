// The KVTML import on any bytes. Rules: no crash, hang or report of a sanitizer; the
// properties read from the bytes and from a device holding them are the same; a file
// that reads holds no more entries than a unit can and none without both texts; what it
// read, written as KVTML again, reads back.

#include "fuzzsupport.h"
#include "exchange/exchange.h"
#include "lessonfiles/unitfile.h"
#include "exchange/kvtmlfile.h"

#include <QBuffer>
#include <QDate>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzEnv env;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString title;
    QString comment;
    const bool hasInformation = Kvtml_ReadInformation(bytes, &title, &comment);
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QString deviceTitle;
    QString deviceComment;
    FUZZ_CHECK(Kvtml_ReadInformation(&device, &deviceTitle, &deviceComment) == hasInformation);
    FUZZ_CHECK(deviceTitle == title && deviceComment == comment);
    const ExchangeRead read = Kvtml_ReadUnit(bytes);
    if (!read.ok)
        return 0;
    FUZZ_CHECK(read.unit.entries.size() <= size_t(kUnitMaxEntries));
    for (const ExchangeEntry &e : read.unit.entries)
        FUZZ_CHECK(!e.Foreign.isEmpty() || !e.Native.isEmpty());
    const std::vector<MainVoc> vocs = Exchange_ToUnitVocs(read.unit);
    UnitProps props;
    props.Description = read.unit.description;
    props.Intro = read.unit.intro;
    const ExchangeRead again = Kvtml_ReadUnit(Kvtml_WriteUnit(vocs, props, QDate(2024, 1, 1)));
    FUZZ_CHECK(again.ok || vocs.empty());
    return 0;
}
