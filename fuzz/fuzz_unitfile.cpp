// The unit reader on any bytes. Rules: the result is a well-formed unit (at least two
// main slots, no secondary entries but those of the lines, no more entries than a unit
// holds); it equals what the plain one-character-at-a-time decode and split give (which
// checks the fast decoder, line walker and line count too, and that every byte decodes
// to a character that encodes back to it); a unit read is written and read again without
// change after the first rewrite; and the program's load gives the same entries.

#include "fuzzsupport.h"
#include "lessonfiles/unitfile.h"

namespace {

template <typename Entry> bool sameTexts(const Entry &a, const Entry &b)
{
    return a.Foreign == b.Foreign && a.Native == b.Native && a.Pronun == b.Pronun && a.Remark == b.Remark;
}

bool sameVocs(const std::vector<MainVoc> &a, const std::vector<MainVoc> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!sameTexts(a[i], b[i]) || a[i].SubItems.size() != b[i].SubItems.size())
            return false;
        for (size_t k = 0; k < a[i].SubItems.size(); ++k) {
            if (!sameTexts(a[i].SubItems[k], b[i].SubItems[k]))
                return false;
        }
    }
    return true;
}

bool sameUnit(const UnitReadResult &a, const UnitReadResult &b)
{
    return a.status == b.status && a.entries == b.entries && a.props.Created == b.props.Created
        && a.props.LastTest == b.props.LastTest && a.props.Description == b.props.Description
        && a.props.Intro == b.props.Intro && sameVocs(a.vocs, b.vocs);
}

void checkShape(const UnitReadResult &r)
{
    FUZZ_CHECK(r.vocs.size() >= 2);
    FUZZ_CHECK(r.entries <= kUnitMaxEntries || r.status == UnitReadStatus::TooLarge);
    // Past the two entries a unit starts with, every secondary entry comes from a line.
    if (r.status == UnitReadStatus::Ok) {
        size_t subs = 0;
        for (size_t i = 2; i < r.vocs.size(); ++i)
            subs += r.vocs[i].SubItems.size();
        FUZZ_CHECK(subs <= size_t(r.entries));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzEnv env;
    const QString version = QStringLiteral("1.00");
    const QByteArray bytes = FuzzEnv::bytes(data, size);
    const QString path = FuzzEnv::put(env.userPath(QStringLiteral("f.wdu")), data, size);

    const UnitReadResult r = Unit_ReadFile(path, version);
    checkShape(r);

    const QString text = referenceDecode(bytes);
    FUZZ_CHECK(Text_FromCp1252(bytes) == text);
    FUZZ_CHECK(Text_ToCp1252(text) == bytes);
    const QStringList lines = referenceSplit(text);
    FUZZ_CHECK(Text_SplitLines(text) == lines);
    FUZZ_CHECK(Text_CountLines(text) == lines.size());
    FUZZ_CHECK(sameUnit(r, Unit_ParseLines(lines, version)));
    FUZZ_CHECK(sameUnit(r, Unit_ParseText(text, version)));

    if (r.status == UnitReadStatus::Ok) {
        // The first rewrite numbers the rows afresh and drops empty entries; after that
        // writing and reading change nothing.
        const QByteArray first = Unit_Serialize(r.vocs, r.props, version);
        const UnitReadResult again = Unit_ParseText(Text_FromCp1252(first), version);
        FUZZ_CHECK(again.status == UnitReadStatus::Ok && again.entries == Unit_CountEntries(r.vocs));
        checkShape(again);
        const QByteArray second = Unit_Serialize(again.vocs, again.props, version);
        const UnitReadResult third = Unit_ParseText(Text_FromCp1252(second), version);
        FUZZ_CHECK(Unit_Serialize(third.vocs, third.props, version) == second);
    }

    AppState.loadPurpose = 2;
    const UnitLoad load = Files_LoadUnit(path);
    FUZZ_CHECK((load == UnitLoad::Loaded) == (r.status == UnitReadStatus::Ok));
    FUZZ_CHECK(load != UnitLoad::Loaded || sameVocs(UnitVocs, r.vocs));
    return 0;
}
