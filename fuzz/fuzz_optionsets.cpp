// The option-set files of both kinds on any bytes. Rules: a refused file comes with error
// details; an accepted one gives settings whose written line reads back as the same
// settings.

#include "fuzzsupport.h"
#include "optionsets/optionsetfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzEnv env;
    QString details;

    const QString test = FuzzEnv::put(OptionSet_Path(OptionSetKind::Test, QStringLiteral("f")), data, size);
    TestPaneOptions t;
    if (OptionSet_ReadTest(test, &t, &details)) {
        const QByteArray line = OptionSet_TestLine(t);
        TestPaneOptions back;
        FUZZ_CHECK(OptionSet_ParseTest(QString::fromLatin1(line.chopped(2)), &back, &details));
        FUZZ_CHECK(OptionSet_TestLine(back) == line);
    } else {
        FUZZ_CHECK(!details.isEmpty());
    }

    details.clear();
    const QString learn = FuzzEnv::put(OptionSet_Path(OptionSetKind::Learn, QStringLiteral("f")), data, size);
    LearnPaneOptions l;
    if (OptionSet_ReadLearn(learn, &l, &details)) {
        const QByteArray line = OptionSet_LearnLine(l);
        LearnPaneOptions back;
        FUZZ_CHECK(OptionSet_ParseLearn(QString::fromLatin1(line.chopped(2)), &back, &details));
        FUZZ_CHECK(OptionSet_LearnLine(back) == line);
    } else {
        FUZZ_CHECK(!details.isEmpty());
    }
    return 0;
}
