// The settings loader on any bytes given as Wendrel.ini. Rules: no crash or report of a
// sanitizer; the accounts come out as the records expect them (slot 0 unused, every
// font with a name and a positive size).

#include "base/settings.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzEnv env;
    QDir().mkpath(QFileInfo(Settings_FilePath()).path());
    FuzzEnv::put(Settings_FilePath(), data, size);
    env.reset();
    Settings_Load();
    AppInfo.errorDir.clear();
    FUZZ_CHECK(!Users.empty());
    for (size_t n = 1; n < Users.size(); ++n) {
        for (const FontSetting &f : Users[n].fonts)
            FUZZ_CHECK(!f.name.isEmpty() && f.size > 0);
    }
    return 0;
}
