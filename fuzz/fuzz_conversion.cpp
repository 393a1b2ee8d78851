// The conversion of old unit files on any bytes. Rules: what Convert_From000 makes of the
// lines is a unit with one entry per line at most, which the reader takes with the dates
// of a fresh unit unless the old lines bring header lines of their own; and the
// conversion of the file either leaves it as it was or replaces it by a current unit.

#include "fuzzsupport.h"
#include "lessonfiles/conversion.h"
#include "lessonfiles/unitfile.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzEnv env;
    const QString version = QStringLiteral("1.00");
    const QByteArray bytes = FuzzEnv::bytes(data, size);
    const QStringList lines = referenceSplit(referenceDecode(bytes));

    QByteArray converted;
    QString error;
    if (Convert_From000(lines, QStringLiteral("01.02.2003"), version, &converted, &error)) {
        const UnitReadResult r = Unit_ParseText(Text_FromCp1252(converted), version);
        FUZZ_CHECK(r.entries <= lines.size());
        const bool headerLines = std::any_of(lines.begin(), lines.end(), [](const QString &l) {
            return l.startsWith(QLatin1String("\"v")) || l.startsWith(QLatin1String("\"i"));
        });
        if (!headerLines) {
            FUZZ_CHECK(r.status == UnitReadStatus::Ok);
            FUZZ_CHECK(r.props.Created == QStringLiteral("01.02.2003")
                       && r.props.LastTest == QStringLiteral("00.00.0000"));
        }
    } else {
        FUZZ_CHECK(!error.isEmpty());
    }

    const QString path = FuzzEnv::put(env.userPath(QStringLiteral("alt.wdu")), data, size);
    ConvertedCount = 0;
    FileWDU_ConvertToRecentVersion(path);
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    FUZZ_CHECK(ConvertedCount == 0 ? after == bytes : after.startsWith("\"v1.00\"\r\n\"i0;"));
    return 0;
}
