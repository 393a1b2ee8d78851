// The progress log on any bytes, for a user with three units. Rules: no crash or report
// of a sanitizer; the log loaded, saved and loaded again is the same log.

#include "fuzzsupport.h"
#include "lessonfiles/tendencies.h"

namespace {

bool sameLog(const TendencyLog &a, const TendencyLog &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Unit != b[i].Unit || a[i].Results.size() != b[i].Results.size())
            return false;
        for (size_t k = 0; k < a[i].Results.size(); ++k) {
            if (a[i].Results[k].Score != b[i].Results[k].Score || a[i].Results[k].DateText != b[i].Results[k].DateText)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzEnv env;
    static const bool units = [] {
        QDir().mkpath(env.userPath(QStringLiteral("Englisch")));
        for (const char *unit : { "a.wdu", "Englisch/b.wdu", "Englisch/b.wd1" })
            FuzzEnv::put(env.userPath(QString::fromLatin1(unit)), nullptr, 0);
        return true;
    }();
    (void)units;

    FuzzEnv::put(Tends_FilePath(), data, size);
    Tends_Load();
    const TendencyLog loaded = AppState.tendencies;
    Tends_Save();
    Tends_Load();
    FUZZ_CHECK(sameLog(loaded, AppState.tendencies));
    return 0;
}
