// The header readers of unit files (format version, description, notes) on any bytes.
// Rules: no crash or report of a sanitizer; the version is never longer than its four
// characters, and empty for an empty file; description and notes hold no line end.

#include "fuzzsupport.h"
#include "lessonfiles/unitfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzEnv env;
    const QString path = FuzzEnv::put(env.userPath(QStringLiteral("f.wdu")), data, size);
    const QString version = FileWDU_GetFormatVersion(path);
    FUZZ_CHECK(size > 0 || version.isEmpty());
    FUZZ_CHECK(version.size() <= 4);
    for (const QString &header : { FileWDU_GetPropDescription(path), FileWDU_GetPropIntro(path) })
        FUZZ_CHECK(!header.contains(u'\n'));
    return 0;
}
